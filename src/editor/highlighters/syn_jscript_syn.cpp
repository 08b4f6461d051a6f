// TSynJScriptSyn: the JavaScript highlighter (case-sensitive keywords,
// comments, strings, template and regular-expression literals, events).
#include "editor/highlighters/syn_jscript_syn.h"

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// The order must match the attribute names in the constructor, since the values are used as
// indices.
enum Attr { kComment, kIdentifier, kReserved, kNonReserved, kEvent, kNumber, kSpace, kString, kSymbol };
// These values are returned as the line state; kCode is 0, and each other value names the
// construct that is still open at the line's end.
enum State : HighlightState { kCode, kBlockComment, kDoubleString, kSingleString, kTemplate };

const KeywordSet& ReservedWords() {
  // Built once and matched with case significant, so "If" is not a reserved word.
  static const KeywordSet words(
      {"abstract",   "boolean",  "break",        "byte",       "case",      "catch",     "char",      "class", "const",
       "continue",   "debugger", "default",      "delete",     "do",        "double",    "else",      "enum",  "export",
       "extends",    "false",    "final",        "finally",    "float",     "for",       "function",  "goto",  "if",
       "implements", "import",   "in",           "instanceof", "int",       "interface", "let",       "long",  "native",
       "new",        "null",     "package",      "private",    "protected", "public",    "return",    "short", "static",
       "super",      "switch",   "synchronized", "this",       "throw",     "throws",    "transient", "true",  "try",
       "typeof",     "var",      "void",         "volatile",   "while",     "with",      "yield"},
      false);
  return words;
}

const KeywordSet& NonReservedKeywords() {
  // Also matched with case significant; these are checked only after the reserved words, so a word
  // in both sets would be Reserved word.
  static const KeywordSet words({"ActiveXObject",
                                 "Array",
                                 "Boolean",
                                 "Date",
                                 "Enumerator",
                                 "Error",
                                 "EvalError",
                                 "Function",
                                 "Infinity",
                                 "JSON",
                                 "Math",
                                 "NaN",
                                 "Number",
                                 "Object",
                                 "RangeError",
                                 "ReferenceError",
                                 "RegExp",
                                 "String",
                                 "SyntaxError",
                                 "TypeError",
                                 "URIError",
                                 "VBArray",
                                 "arguments",
                                 "async",
                                 "await",
                                 "constructor",
                                 "decodeURI",
                                 "decodeURIComponent",
                                 "encodeURI",
                                 "encodeURIComponent",
                                 "escape",
                                 "eval",
                                 "get",
                                 "isFinite",
                                 "isNaN",
                                 "length",
                                 "of",
                                 "parseFloat",
                                 "parseInt",
                                 "prototype",
                                 "set",
                                 "undefined",
                                 "unescape"},
                                false);
  return words;
}

const KeywordSet& EventNames() {
  // Matched ignoring case, so "onClick" and "ONLOAD" are also Events.
  static const KeywordSet words({"onabort",
                                 "onactivate",
                                 "onafterprint",
                                 "onafterupdate",
                                 "onbeforeprint",
                                 "onbeforeunload",
                                 "onbeforeupdate",
                                 "onblur",
                                 "onchange",
                                 "onclick",
                                 "oncontextmenu",
                                 "oncopy",
                                 "oncut",
                                 "ondblclick",
                                 "ondeactivate",
                                 "ondrag",
                                 "ondragend",
                                 "ondragenter",
                                 "ondragleave",
                                 "ondragover",
                                 "ondragstart",
                                 "ondrop",
                                 "onerror",
                                 "onfocus",
                                 "onfocusin",
                                 "onfocusout",
                                 "onhelp",
                                 "oninput",
                                 "onkeydown",
                                 "onkeypress",
                                 "onkeyup",
                                 "onload",
                                 "onmousedown",
                                 "onmouseenter",
                                 "onmouseleave",
                                 "onmousemove",
                                 "onmouseout",
                                 "onmouseover",
                                 "onmouseup",
                                 "onmousewheel",
                                 "onpaste",
                                 "onpropertychange",
                                 "onreadystatechange",
                                 "onreset",
                                 "onresize",
                                 "onscroll",
                                 "onselect",
                                 "onselectstart",
                                 "onstop",
                                 "onsubmit",
                                 "onunload"},
                                true);
  return words;
}

// "$" may start or continue a name, as in "$el".
constexpr bool IsJsWordStart(unsigned char c) { return IsWordStart(c) || c == '$'; }
constexpr bool IsJsWordChar(unsigned char c) { return IsWordChar(c) || c == '$'; }

class JScriptLine : LineCursor {
 public:
  // An unknown start state is read as kCode.
  JScriptLine(std::string_view line, HighlightState start, std::vector<HighlightToken>& tokens)
      : LineCursor(line, tokens), state_(start <= kTemplate ? start : kCode) {}

  // Whatever is open from the previous line is finished first, then the rest of the line is
  // scanned token by token.
  HighlightState Run() {
    switch (state_) {
      case kBlockComment:
        BlockComment(pos_);
        break;
      case kDoubleString:
        String('"', true);
        break;
      case kSingleString:
        String('\'', true);
        break;
      case kTemplate:
        Template(pos_);
        break;
      default:
        break;
    }
    while (!AtEnd()) Next();
    return state_;
  }

 private:
  void BlockComment(std::size_t from) { state_ = EmitThrough(from, "*/", kComment) ? kCode : kBlockComment; }
  // Takes the state from the scan: kCode when the string ends on this line, otherwise the state
  // for its quote, so the next line resumes with the right closing character.
  void String(char quote, bool continued) {
    const QuotedScan scan = ScanQuoted(line_, pos_, quote, continued, true, false);
    state_ = !scan.continues ? kCode : quote == '"' ? kDoubleString : kSingleString;
    Emit(scan.end, kString);
  }
  // Template text may run over several lines; the state stays kTemplate until a closing backtick
  // is found.
  void Template(std::size_t from) {
    const QuotedScan scan = ScanQuoted(line_, from, '`', true, true, true);
    state_ = scan.closed ? kCode : kTemplate;
    Emit(scan.end, kString);
  }
  // The end of a regular expression literal opened at pos_, 0 when it does
  // not close on this line.
  std::size_t RegExpEnd() const {
    bool inClass = false;
    for (std::size_t i = pos_ + 1; i < line_.size(); ++i) {
      const char c = line_[i];
      if (c == '\\')
        ++i;
      else if (c == '[')
        inClass = true;
      else if (c == ']')
        inClass = false;
      else if (c == '/' && !inClass)
        return i > pos_ + 1 ? SkipWord(line_, i + 1) : 0;
    }
    return 0;
  }

  void Next() {
    const unsigned char c = At(pos_);
    // Each token resets the flag, and only the branches below that restore it let it survive.
    const bool valueMayFollow = valueMayFollow_;
    valueMayFollow_ = false;
    if (IsBlank(c)) {
      // Blanks and block comments keep the flag, so in "= /x/" the literal is still recognised.
      valueMayFollow_ = valueMayFollow;
      return Emit(SkipBlanks(line_, pos_), kSpace);
    }
    if (c == '/' && At(pos_ + 1) == '*') {
      valueMayFollow_ = valueMayFollow;
      return BlockComment(pos_ + 2);
    }
    // "//" is tested before the regular-expression rule, so an empty "//" is always a comment.
    if (c == '/' && At(pos_ + 1) == '/') return Emit(line_.size(), kComment);
    if (c == '"' || c == '\'') return String(static_cast<char>(c), false);
    if (c == '`') return Template(pos_ + 1);
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) return Emit(ScanNumber(line_, pos_), kNumber);
    if (IsJsWordStart(c)) return Word();
    // A "/" opens a regular expression only where a value may begin: after "=" it does, while in
    // "arguments.length / 2" the name before it leaves the flag false and "/" is division.
    if (c == '/' && valueMayFollow && regExpMayClose_) {
      if (const std::size_t end = RegExpEnd(); end != 0) return Emit(end, kString);
      regExpMayClose_ = false;  // one search to the line's end is enough: the work stays linear
    }
    // After ")", "]" or "}" a following "/" is a division; after other symbols such as "(", "," or
    // "=" a value may follow.
    valueMayFollow_ = c != ')' && c != ']' && c != '}';
    Emit(pos_ + 1, kSymbol);
  }

  void Word() {
    const std::size_t end = SkipWhile(line_, pos_, IsJsWordChar);
    const std::string_view word = Slice(end);
    if (ReservedWords().Contains(word)) {
      // After most reserved words (return, typeof, in…) a value begins.
      valueMayFollow_ = word != "this" && word != "super" && word != "true" && word != "false" && word != "null";
      return Emit(end, kReserved);
    }
    // Non-reserved keywords win over event names, and anything else is an Identifier.
    const int attribute = NonReservedKeywords().Contains(word) ? kNonReserved
                          : EventNames().Contains(word)        ? kEvent
                                                               : kIdentifier;
    // Names that are not reserved words leave valueMayFollow_ false, so a following "/" is
    // division.
    Emit(end, attribute);
  }

  HighlightState state_;
  bool valueMayFollow_ = true;  // a "/" here opens a regular expression
  // Starts true for each line, because each line gets a new JScriptLine.
  bool regExpMayClose_ = true;
};

constexpr HighlighterDescription kDescription{"TSynJScriptSyn", "Javascript", "Javascript Files (*.js)|*.js",
                                              "/* Sample script\n"
                                              "   over two lines */\n"
                                              "function init(list) {\n"
                                              "  var count = 0x1F + 2.5e3, name = 'it\\'s', re = /a[/]b+/gi;\n"
                                              "  if (typeof list === \"undefined\" || isNaN(count)) return null;\n"
                                              "  window.onload = function () { alert(`total ${count}`); };\n"
                                              "  return arguments.length / 2; // a comment\n"
                                              "}\n"};

}  // namespace

TSynJScriptSyn::TSynJScriptSyn()
    : SingleLanguageHighlighter(
          kDescription, AttributeLooks({"Comment", "Identifier", "Reserved word", "Non-reserved keyword", "Event",
                                        "Number", "Space", "String", "Symbol"})) {}

HighlightState TSynJScriptSyn::HighlightLine(std::string_view line, HighlightState start,
                                             std::vector<HighlightToken>& tokens) const {
  // Because a new object is built for each line, valueMayFollow_ starts true, so a line that
  // begins with "/x/" is read as a regular expression.
  return JScriptLine(line, start, tokens).Run();
}

}  // namespace quarn
