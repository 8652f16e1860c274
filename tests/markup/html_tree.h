#pragma once

#include <string>
#include <string_view>

namespace inkra::markup::fixtures {

// A canonical text of the tree a browser builds from `html` (as a body fragment):
// attributes sorted, white space between elements dropped and runs of white space in
// text folded into one blank, except inside <pre> and <textarea>. Equal texts mean
// equal documents as far as a reader can see.
std::string normalized_tree(std::string_view html);

// The characters of the text nodes of that tree, in document order, white space left out.
std::string text_characters(std::string_view html);

// True when the parser builds the tree of `html` only by carrying formatting on past a
// block's end or cloning it (misnested inline markup): the tree is then the parser's
// repair, which HTML written otherwise may repair otherwise.
bool repairs_formatting(std::string_view html);

// True when the parser's tree of `html`, read as the converter reads it, holds all of it,
// every tag included (the converter then converts it whole, not part by part).
bool parsed_whole(std::string_view html);

// True when every character of `part` appears in `whole`, in the same order.
bool holds_in_order(std::string_view part, std::string_view whole);

// The text of that tree as a reader sees its words: the text nodes in document order,
// each run of white space (and each edge of an element that is not inline) one blank.
// Two words run together or split apart differ here though the trees may not.
std::string visible_words(std::string_view html);

}  // namespace inkra::markup::fixtures
