#include "markup/post_corpus.h"

#include <array>

namespace inkra::markup::fixtures {
namespace {

constexpr std::string_view RELEASE_NOTES = R"md(# Release 2.4: faster builds

We shipped **2.4** today. It is the first release built with the new
pipeline, and *everything* got quicker.

## What changed

1. Incremental builds reuse the cache (see [the design note](https://example.com/notes/cache "Cache design")).
2. The `--jobs` flag now defaults to the number of cores.
3. Logs are written to `~/.cache/tool/log_2024-05-01.txt`.

### Upgrading

Run this, then restart the daemon:

```sh
curl -fsSL https://example.com/install.sh | sh
tool daemon --restart
```

> **Note:** the old `config.ini` is still read, but
> it will be dropped in 3.0.

---

Thanks to everyone who sent reports: <mailto:bugs@example.com> or
<https://example.com/issues>.
)md";

constexpr std::string_view COOKING = R"md(# Sourdough, the lazy way

Ingredients (for one loaf):

- 500 g flour
- 350 g water
- 100 g starter
  - fed the night before
  - bubbly, *not* flat
- 10 g salt

Steps:

1. Mix everything except the salt; rest 30 minutes.

2. Add the salt and fold every 30 minutes, four times.

   Wet hands help. Don't knead.

3. Shape, proof overnight in the fridge, bake at 250 °C.

![The crumb](https://img.example.com/crumb.jpg "Open crumb, 78% hydration")

*Tip:* a 5-star loaf needs patience, not skill. 100% worth it.
)md";

constexpr std::string_view CODE_HEAVY = R"md(## Parsing with `std::from_chars`

`std::from_chars` never allocates and never throws:

```cpp
int value = 0;
auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
if (ec != std::errc{}) return std::nullopt;
```

Compare ``a `backtick` inside`` with a plain `x`. Fences can hold fences:

````markdown
```python
print("hi")
```
````

    indented code
    stays code

Escapes matter: 2 * 3 * 4 = 24, file_name_here, [not a link], <not a tag>,
\*literal stars\*, and a trailing backslash \\.
)md";

constexpr std::string_view WITH_HTML = R"md(# Benchmarks

<table>
  <tr><th>Case</th><th>Time</th></tr>
  <tr><td>cold</td><td>1.2 s</td></tr>
</table>

The video below shows it:

<iframe src="https://video.example.com/embed/42" width="560" height="315"></iframe>

Some <abbr title="HyperText Markup Language">HTML</abbr> inline, a <kbd>Ctrl</kbd>+<kbd>C</kbd>,
and H<sub>2</sub>O.

<details>
<summary>Raw numbers</summary>

| run | ms |
|-----|----|
| 1   | 12 |

</details>

<!-- comment kept for the editor -->
)md";

constexpr std::string_view TRAVEL = R"md(Tokyo in three days
===================

Day one: Asakusa & Ueno. Day two: Shibuya — crowded, but the crossing is a
must. Day three: a day trip to Nikkō.

Costs so far
------------

* Train pass: ¥29,650
* Hotel: ¥12,000 a night

+ Food: cheap
+ Coffee: not cheap

> I'd go back tomorrow.
>
> > "Everyone says that." — my sister

Line one with a hard break  
line two.
Line three with a backslash break\
line four.
)md";

constexpr std::string_view EDGE_PUNCTUATION = R"md(#hashtag isn't a heading, and 3.14 isn't a list.

- item with a + sign
- item ending in a colon:

10) ten
11) eleven

Text with <br> inline HTML, an &amp; entity, &copy; 2024, and &#35;1.

***bold italic*** and **bold *nested italic* bold** and *a **b** c*.

[link with `code`](/path/to/page "and \"quotes\"") and [empty]() and
![alt with *stars*](/img.png).
)md";

// Lists as writers type them in the editor: items starting with links, code and bold,
// holding nested lists, code blocks and quotes.
constexpr std::string_view READING_LIST = R"md(# Reading list

- [Dune](/books/dune)
  - the first book
  - *then* the rest
- `make` before you start:
  ```sh
  make -j2
  ```
- **Note:** quotes in items
  > read slowly
  > and twice
- [Map](/m.pdf "The map")
  1. north
  2. south
- <kbd>Ctrl</kbd> and ![icon](/i.png) in a line

1. Loose items

   with a second paragraph
2. [Code](/c) in a loose item:

   ```
   x = 1
   ```

   > and a quote
)md";

constexpr std::array<SamplePost, 7> POSTS = {{
    {"release_notes", RELEASE_NOTES},
    {"cooking", COOKING},
    {"code_heavy", CODE_HEAVY},
    {"with_html", WITH_HTML},
    {"travel", TRAVEL},
    {"edge_punctuation", EDGE_PUNCTUATION},
    {"reading_list", READING_LIST},
}};

}  // namespace

std::span<const SamplePost> sample_posts() {
  return POSTS;
}

}  // namespace inkra::markup::fixtures
