#pragma once

#include <map>
#include <string>
#include <vector>

namespace pf {

/// Reads the XML form of an AngelCode BMFont file: the small subset font tools write,
/// <font> holding <info/>, <common/>, <pages> of <page/>, <chars> of <char/> and
/// <kernings> of <kerning/>, every value in quotes. An XML declaration and comments are
/// skipped, and elements it does not know are passed over with what they hold; anything
/// else (text between the elements, a DOCTYPE, CDATA, a tag left open or closed out of
/// turn, an unknown entity) is an error.
class BmFontXml {
  public:
    /// One element of the file, with its attributes, entities decoded.
    struct Element {
        std::string name;
        std::map<std::string, std::string> attributes;
        int line = 0;  ///< where its tag begins, from 1
    };

    /// Whether `text` looks like XML rather than the text form (its first character after
    /// any byte-order mark and white space is '<').
    static bool looksLikeXml(const std::string& text);
    /// The elements of `text` in the file's order. False, with `error` naming the line, when
    /// the file is not well-formed or an element stands outside its place (a <char> outside
    /// <chars>, for one).
    static bool read(const std::string& text, std::vector<Element>& out, std::string& error);
};

}  // namespace pf
