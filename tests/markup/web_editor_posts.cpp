#include <array>

#include "markup/post_corpus.h"

namespace inkra::markup::fixtures {
namespace {

// A block editor: every block between comments that carry its settings.
constexpr std::string_view BLOCK_EDITOR = R"html(<!-- wp:paragraph -->
<p>Five things I learned shipping a <strong>C++20</strong> project &#8211; and one I&#8217;d skip.</p>
<!-- /wp:paragraph -->

<!-- wp:heading {"level":3} -->
<h3 class="wp-block-heading" id="setup">1. Setup *first*</h3>
<!-- /wp:heading -->

<!-- wp:list -->
<ul class="wp-block-list">
<!-- wp:list-item -->
<li>Pin the compiler: <code>g++-12</code></li>
<!-- /wp:list-item -->

<!-- wp:list-item -->
<li>Use <em>one</em> build folder per flavour [debug, release]</li>
<!-- /wp:list-item -->
</ul>
<!-- /wp:list -->

<!-- wp:image {"id":42,"sizeSlug":"large"} -->
<figure class="wp-block-image size-large"><img src="https://example.com/wp-content/uploads/2024/05/graph.png" alt="Build times, before and after" class="wp-image-42"/><figcaption class="wp-element-caption">Build times <em>halved</em> (lower is better)</figcaption></figure>
<!-- /wp:image -->

<!-- wp:more -->
<!--more-->
<!-- /wp:more -->

<!-- wp:paragraph -->
<p><br></p>
<!-- /wp:paragraph -->

<!-- wp:paragraph -->
<p>2 * 3 = 6, <a href="https://example.com/?a=1&amp;b=2">a_link_with_underscores</a> &gt; nothing.</p>
<!-- /wp:paragraph -->
)html";

// A rich-text editor that pretty-prints its output with an indented tag per line.
constexpr std::string_view PRETTY_PRINTED = R"html(<p>
  <a href="/signup" class="btn btn-primary">
    Click *me* [now]
  </a>
</p>
<p>
  An ordinary paragraph that
  wraps over lines, with <b>bold</b> and <i>italic</i> words.
</p>
<ol>
  <li>
    <p>First step: open <kbd>Ctrl</kbd> + <kbd>K</kbd></p>
  </li>
  <li>
    <p>Second step, with a nested list:</p>
    <ul>
      <li>one</li>
      <li>two &amp; three</li>
    </ul>
  </li>
</ol>
<p>
  <img src="/img/team.jpg" width="300" height="200">
</p>
<p>
  <span title="line one

line three">hover me</span> for a tooltip.
</p>
)html";

// Code highlighted by a generator: spans inside <pre>, blank lines that are code.
constexpr std::string_view HIGHLIGHTED_CODE = R"html(<h2>Two ways to write it</h2>
<div class="highlight"><pre><span></span><span class="k">def</span> <span class="nf">first</span><span class="p">():</span>

    <span class="k">return</span> <span class="mi">1</span>


<span class="k">def</span> <span class="nf">second</span><span class="p">():</span>
    <span class="k">pass</span>
</pre></div>
<figure class="code"><pre><code class="language-js">const a = 1;

const b = a * 2; // *not* emphasis
</code></pre><figcaption>The same in JavaScript</figcaption></figure>
<blockquote class="q"><pre>quoted
   
preformatted</pre></blockquote>
<table>
  <tr><td><pre>cell one

cell two</pre></td></tr>
</table>
<p>Type it into this box:</p>
<textarea rows="4">first line

third line</textarea>
)html";

// Tables as spreadsheets and documentation tools paste them.
constexpr std::string_view TABLES = R"html(<table class="data">
  <thead>
    <tr><th scope="col">Plan</th><th scope="col">Price</th></tr>
  </thead>
  <tbody>
    <tr><td>Free</td><td>$0 *forever*</td></tr>
    <tr><td>Pro</td><td>$5 &mdash; billed yearly</td></tr>
  </tbody>
</table>
<p>Prices in <abbr title="United States dollars">USD</abbr>.</p>
)html";

// Embedded media: an iframe wrapped in a figure, a lone iframe in a paragraph, a video.
constexpr std::string_view EMBEDS =
    R"html(<figure class="wp-block-embed is-type-video"><div class="wp-block-embed__wrapper">
<iframe title="Demo" width="560" height="315" src="https://www.example.com/embed/abc123" allowfullscreen></iframe>
</div></figure>
<p><iframe src="https://player.example.com/video/42" width="640" height="360"></iframe></p>
<video controls src="/media/clip.mp4" poster="/media/clip.jpg"></video>
<p>Watch the clip above &#x2191; before reading on.</p>
)html";

// Text that is full of characters Markdown gives a meaning to.
constexpr std::string_view PUNCTUATION = R"html(<h1># Not a heading marker</h1>
<p>- not a list<br>+ not either<br>1. nor this<br>&gt; nor a quote</p>
<p>Escapes: \backslash\, `ticks`, *stars*, _underscores_, [brackets](parens), &lt;tags&gt;, &amp;amp;</p>
<p>Math: 3 &lt; 4 &amp;&amp; 5 &gt; 2; a_b_c; x**2; ~~tilde~~; | pipe |</p>
<p>&nbsp;</p>
<p>Quotes: &ldquo;curly&rdquo; &lsquo;single&rsquo; &hellip; &copy; 2024 &euro;10</p>
<hr>
<p>=== underline?<br>--- rule?</p>
)html";

// A post pasted from a word processor: spans with styles, empty paragraphs, a comment.
constexpr std::string_view PASTED_DOCUMENT =
    R"html(<p style="margin:0"><span style="font-weight:700">Meeting notes</span></p>
<p style="margin:0"><br></p>
<p><!-- converted from a document --></p>
<ul>
<li style="list-style-type:disc"><span>Agenda: budget &amp; hiring</span></li>
<li style="list-style-type:disc"><span>Next: <u>Friday</u></span></li>
</ul>
<p dir="ltr"><span>Questions? Write to </span><a href="mailto:team@example.com"><span>team@example.com</span></a></p>
)html";

// A rich-text editor's pretty-printed lists: items that start with a link, bold or code
// after the indentation and hold nested lists, code blocks and quotes.
constexpr std::string_view PRETTY_LISTS = R"html(<ul>
  <li> <strong>Note:</strong> keep this</li>
  <li>
    <a href="/dune">Dune</a>
    <ul>
      <li>the book</li>
      <li><em>the</em> film</li>
    </ul>
  </li>
  <li><code>make</code> first
    <pre><code>make -j2
</code></pre>
  </li>
  <li>
    <b>Quoted:</b>
    <blockquote><p>read slowly</p></blockquote>
  </li>
</ul>
<ol>
  <li><a href="/a">A</a><ol><li>a1</li></ol></li>
</ol>
)html";

// A hosted blog's post body: bare text between divs, breaks, a separator around an image.
constexpr std::string_view BLOGGER =
    R"html(<div class="separator" style="clear: both;"><a href="/big.jpg"><img border="0" src="/small.jpg" /></a></div>It was freezing <b>outside</b>, so
<i>we</i> stayed in.<br />
<div>Next morning the lake was <span style="color: blue;">frozen</span>.</div>And then more text <a href="/later">later</a> on.<br /><br />
<div><br /></div>
)html";

// A caption shortcode as a blog platform renders it.
constexpr std::string_view WORDPRESS_CAPTION =
    R"html(<figure id="attachment_7" aria-describedby="caption-attachment-7" style="width: 300px" class="wp-caption aligncenter"><img class="size-medium wp-image-7" src="/view-300x200.jpg" alt="" width="300" height="200" /><figcaption id="caption-attachment-7" class="wp-caption-text">The <em>view</em> from the top</figcaption></figure>
<p>After the <a href="/trip">trip</a> we rested.</p>
)html";

constexpr std::array<WebEditorPost, 10> POSTS = {{
    {"block_editor", BLOCK_EDITOR},
    {"pretty_printed", PRETTY_PRINTED},
    {"highlighted_code", HIGHLIGHTED_CODE},
    {"tables", TABLES},
    {"embeds", EMBEDS},
    {"punctuation", PUNCTUATION},
    {"pasted_document", PASTED_DOCUMENT},
    {"pretty_lists", PRETTY_LISTS},
    {"blogger", BLOGGER},
    {"wordpress_caption", WORDPRESS_CAPTION},
}};

}  // namespace

std::span<const WebEditorPost> web_editor_posts() {
  return POSTS;
}

}  // namespace inkra::markup::fixtures
