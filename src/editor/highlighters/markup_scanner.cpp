// The line scanner shared by the HTML and XML highlighters: text, character
// references, tags with attributes and values, comments, declarations and blocks.
#include "editor/highlighters/markup_scanner.h"

#include <algorithm>

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// Each value is kept in 8 bits of the state, and the constructor rejects values from kModeCount
// up. Run's default branch serves exactly kDeclDouble and kDeclSingle.
enum Mode : unsigned {
  kText,
  kComment,
  kServer,
  kProcessing,
  kCData,
  kDeclaration,
  kTag,         // inside a tag: attribute names, "=", "/", ">"
  kTagValue,    // after "=": the value comes
  kTagDouble,   // inside a "…" value
  kTagSingle,   // inside a '…' value
  kDeclDouble,  // inside a "…" literal of a declaration
  kDeclSingle,
  kModeCount
};

// Element and attribute names also take '-', ':' and '.', as in "xml:lang" or "data-id".
constexpr bool IsNameChar(unsigned char c) { return IsWordChar(c) || c == '-' || c == ':' || c == '.'; }

class MarkupLine : LineCursor {
 public:
  MarkupLine(const MarkupStyle& style, std::string_view line, HighlightState start, std::vector<HighlightToken>& tokens)
      : LineCursor(line, tokens), style_(style) {
    // Unpacks the previous line's state. A mode or return mode out of range falls back to text, so
    // no state value can select a mode that does not exist.
    mode_ = static_cast<unsigned>(start & 0xFF);
    back_ = static_cast<unsigned>((start >> 8) & 0xFF);
    depth_ = static_cast<unsigned>((start >> 16) & 0xFF);
    if (mode_ >= kModeCount) mode_ = kText;
    if (back_ >= kModeCount) back_ = kText;
  }

  HighlightState Run() {
    // Every handler call consumes at least one byte, so the loop ends. An empty line returns its
    // starting state unchanged.
    while (!AtEnd()) {
      switch (mode_) {
        case kText:
          Text();
          break;
        case kComment:
          Until("-->", style_.comment, kText);
          break;
        case kServer:
          Until("%>", style_.serverBlock, back_);
          break;
        case kProcessing:
          Until("?>", style_.processing, back_);
          break;
        case kCData:
          Until("]]>", style_.cdata, kText);
          break;
        case kDeclaration:
          Declaration();
          break;
        case kTag:
        case kTagValue:
          Tag();
          break;
        case kTagDouble:
        case kTagSingle:
          QuotedValue(mode_ == kTagDouble ? '"' : '\'', kTag, true);
          break;
        default:
          QuotedValue(mode_ == kDeclDouble ? '"' : '\'', kDeclaration, false);
          break;
      }
    }
    // Repacks mode, return mode and depth into the low 24 bits for the next line.
    return HighlightState{mode_} | (HighlightState{back_} << 8) | (HighlightState{depth_} << 16);
  }

 private:
  bool Blanks() {
    if (!IsBlank(At(pos_))) return false;
    Emit(SkipBlanks(line_, pos_), style_.space);
    return true;
  }
  // A block that ends with closer; the mode after it is next.
  void Until(std::string_view closer, int attribute, unsigned next) {
    // Without the closer the whole rest of the line gets the block's colour and the mode stays, so
    // the next line continues inside the block. Comment and CDATA go back to text; server and
    // processing blocks go back to back_.
    if (!EmitThrough(pos_, closer, attribute)) return;
    mode_ = next;
    back_ = kText;
  }
  // "<%" or "<?" at pos_: a block that returns to the current mode.
  bool BlockAt(std::size_t i) const {
    // "<%" counts only when the style has a server-block attribute (serverBlock >= 0). "<?" always
    // counts.
    return At(i) == '<' && ((At(i + 1) == '%' && style_.serverBlock >= 0) || At(i + 1) == '?');
  }
  bool OpenBlock() {
    if (!BlockAt(pos_)) return false;
    if (At(pos_ + 1) == '%') {
      // back_ records the interrupted mode. In <a href="<%= x %>"> the quoted value stops before
      // "<%", so back_ becomes kTagDouble, and after "%>" Until returns to that value.
      back_ = mode_, mode_ = kServer;
      Emit(pos_ + 2, style_.serverBlock);
    } else {
      back_ = mode_, mode_ = kProcessing;
      Emit(pos_ + 2, style_.processing);
    }
    return true;
  }

  void Text() {
    // The order matters: blanks, then blocks, then markup openers, then references, and finally
    // plain text.
    if (Blanks() || OpenBlock() || OpenMarkup()) return;
    if (At(pos_) == '&') {
      // A '&' that does not form a complete reference falls through and is coloured as text.
      if (const std::size_t end = EntityEnd(); end != 0) return Emit(end, style_.entity);
    }
    // The run starts one byte on, so a '<' that opens nothing, as in "a < b", is consumed as text.
    // It stops before a blank, '<' or '&' so that each of these is examined on its own.
    std::size_t end = pos_ + 1;
    while (end < line_.size() && !IsBlank(At(end)) && At(end) != '<' && At(end) != '&') ++end;
    Emit(end, style_.text);
  }

  // The end of a character reference at pos_ ("&name;", "&#65;", "&#x41;"), 0 if none.
  std::size_t EntityEnd() const {
    std::size_t i = pos_ + 1;
    if (At(i) == '#') {
      ++i;
      const bool hex = (At(i) | 0x20) == 'x';
      const std::size_t digits = hex ? SkipWhile(line_, i + 1, IsHexDigit) : SkipWhile(line_, i, IsDigit);
      // At least one digit must follow "&#" or "&#x". For "&#x;" the digits end right after the
      // 'x', so the answer is 0.
      if (digits == i + (hex ? 1 : 0)) return 0;
      i = digits;
    } else {
      if (!IsAsciiAlpha(At(i))) return 0;
      i = SkipWhile(line_, i, [](unsigned char c) { return IsAsciiAlpha(c) || IsDigit(c); });
    }
    // Without a closing ';' there is no reference, as with "&amp " in a line.
    return At(i) == ';' ? i + 1 : 0;
  }

  // "<!--", "<![CDATA[", "<!…", "</name" or "<name" at pos_.
  bool OpenMarkup() {
    if (At(pos_) != '<') return false;
    if (At(pos_ + 1) == '!') {
      // compare clamps the count to the bytes left, so a short tail such as "<!-" just fails to
      // match.
      if (line_.compare(pos_, 4, "<!--") == 0) {
        mode_ = kComment;
        Emit(pos_ + 4, style_.comment);
      } else if (style_.cdata >= 0 && line_.compare(pos_, 9, "<![CDATA[") == 0) {
        mode_ = kCData;
        Emit(pos_ + 9, style_.cdata);
      } else {
        // Any other "<!" opens a declaration, and its bracket depth starts at zero.
        mode_ = kDeclaration, depth_ = 0;
        Emit(pos_ + 2, style_.symbol);
      }
      return true;
    }
    // For a closing tag the '/' is stepped over. A '<' followed by something other than a word
    // start is not markup, and Text colours it as text.
    const std::size_t nameStart = pos_ + (At(pos_ + 1) == '/' ? 2 : 1);
    if (!IsWordStart(At(nameStart))) return false;
    Emit(nameStart, style_.symbol);
    const std::size_t nameEnd = SkipWhile(line_, nameStart, IsNameChar);
    // Only the style's callback decides whether the element is known.
    const bool known = style_.isKnownElement(line_.substr(nameStart, nameEnd - nameStart));
    Emit(nameEnd, known ? style_.knownElement : style_.unknownElement);
    mode_ = kTag;
    return true;
  }

  void Tag() {
    if (Blanks() || OpenBlock()) return;
    const unsigned char c = At(pos_);
    // A quote opens a value even without a preceding '='.
    if (c == '>') {
      mode_ = kText;
      return Emit(pos_ + 1, style_.symbol);
    }
    if (c == '"' || c == '\'') {
      mode_ = c == '"' ? kTagDouble : kTagSingle;
      return Emit(pos_ + 1, style_.attributeValue);
    }
    // After '=' anything up to a blank or '>' is a bare value. For "width=100>" that is "100", and
    // the '>' is seen on the next pass.
    if (mode_ == kTagValue) {  // an unquoted value
      mode_ = kTag;
      std::size_t end = pos_;
      while (end < line_.size() && !IsBlank(At(end)) && At(end) != '>') ++end;
      return Emit(end, style_.attributeValue);
    }
    if (c == '=') {
      mode_ = kTagValue;
      return Emit(pos_ + 1, style_.symbol);
    }
    if (IsNameChar(c)) return Emit(SkipWhile(line_, pos_, IsNameChar), style_.attributeName);
    // "/>" ends the tag; a lone '/' is coloured as one symbol byte.
    if (c == '/' && At(pos_ + 1) == '>') {
      mode_ = kText;
      return Emit(pos_ + 2, style_.symbol);
    }
    // Any other byte inside a tag is a one-byte symbol.
    Emit(pos_ + 1, style_.symbol);
  }

  // The rest of a quoted value or literal; inside tags a "<%" or "<?" block
  // interrupts it and returns to it.
  void QuotedValue(char quote, unsigned after, bool blocksInside) {
    if (blocksInside && OpenBlock()) return;
    std::size_t end = pos_;
    while (end < line_.size() && line_[end] != quote) {
      // A break here needs end > pos_ because a block right at pos_ has just been handled by
      // OpenBlock above.
      if (blocksInside && end > pos_ && BlockAt(end)) break;
      ++end;
    }
    // Without the closing quote the mode stays, so the value continues on the next line.
    if (end < line_.size() && line_[end] == quote) {
      ++end;
      mode_ = after;
    }
    Emit(end, style_.attributeValue);
  }

  void Declaration() {
    if (Blanks()) return;
    const unsigned char c = At(pos_);
    if (c == '"' || c == '\'') {
      mode_ = c == '"' ? kDeclDouble : kDeclSingle;
      return Emit(pos_ + 1, style_.attributeValue);
    }
    if (IsNameChar(c)) return Emit(SkipWhile(line_, pos_, IsNameChar), style_.declaration);
    // The depth is capped at 255 to fit its 8 bits. In "<!DOCTYPE x [ <!ENTITY e 'v'> ]>" the '['
    // raises the depth to 1, the inner '>' leaves the declaration open, ']' returns the depth to
    // 0, and the final '>' goes back to text.
    if (c == '[') depth_ = std::min(depth_ + 1, 255u);
    if (c == ']' && depth_ > 0) --depth_;
    if (c == '>' && depth_ == 0) mode_ = kText;
    Emit(pos_ + 1, style_.symbol);
  }

  const MarkupStyle& style_;
  unsigned mode_ = kText, back_ = kText, depth_ = 0;
};

}  // namespace

HighlightState HighlightMarkup(const MarkupStyle& style, std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) {
  // Each call scans one line with a fresh MarkupLine and returns the state for the next line.
  return MarkupLine(style, line, start, tokens).Run();
}

}  // namespace quarn
