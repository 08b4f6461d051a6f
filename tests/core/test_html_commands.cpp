// Tests of the source-view Html commands: insert and wrap as one undo step,
// snippets indented by the caret column, comments by the language at the
// caret, and the FORM created around the caret when none encloses it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/html_commands.h"
#include "editor/text_editor.h"

using namespace quarn;

namespace {

// An in-memory editor; "|" in a text given to Set marks the caret, "[" and
// "]" a selection. Each undo step is a snapshot of the text before it.
class MemoryEditor : public ITextEditor {
 public:
  void Set(std::string marked) {
    const size_t open = marked.find('[');
    if (open != std::string::npos) {
      marked.erase(open, 1);
      const size_t close = marked.find(']');
      marked.erase(close, 1);
      anchor_ = static_cast<int>(open) + 1;
      caret_ = static_cast<int>(close) + 1;
    } else {
      const size_t bar = marked.find('|');
      if (bar != std::string::npos) marked.erase(bar, 1);
      caret_ = anchor_ = static_cast<int>(bar == std::string::npos ? marked.size() : bar) + 1;
    }
    text_ = marked;
    undo_.clear();
  }
  // The text with the caret or selection marked as Set takes it.
  std::string Marked() const {
    std::string t = text_;
    if (SelectionStart() == SelectionEnd()) return t.insert(static_cast<size_t>(caret_ - 1), "|");
    t.insert(static_cast<size_t>(SelectionEnd() - 1), "]");
    return t.insert(static_cast<size_t>(SelectionStart() - 1), "[");
  }
  void Undo() {
    ASSERT_FALSE(undo_.empty());
    text_ = undo_.back();
    undo_.pop_back();
  }
  size_t UndoSteps() const { return undo_.size(); }
  std::function<std::string(int)> highlighter = [](int) { return std::string(); };

  std::string_view Text() const override { return text_; }
  int Length() const override { return static_cast<int>(text_.size()); }
  int LineCount() const override { return 1; }
  int LineStart(int) const override { return 1; }
  int Caret() const override { return caret_; }
  void SetCaret(int position) override { caret_ = anchor_ = position; }
  int SelectionStart() const override { return std::min(caret_, anchor_); }
  int SelectionEnd() const override { return std::max(caret_, anchor_); }
  void SetSelection(int start, int end) override {
    anchor_ = start;
    caret_ = end;
  }
  std::string SelectedText() const override {
    return text_.substr(static_cast<size_t>(SelectionStart() - 1), static_cast<size_t>(SelectionEnd() - SelectionStart()));
  }
  void ReplaceSelection(std::string_view text) override {
    Change();
    const int start = SelectionStart();
    text_.replace(static_cast<size_t>(start - 1), static_cast<size_t>(SelectionEnd() - start), text);
    SetCaret(start + static_cast<int>(text.size()));
  }
  void InsertText(int position, std::string_view text) override {
    Change();
    text_.insert(static_cast<size_t>(position - 1), text);
  }
  void BeginUndoBlock() override {
    if (depth_++ == 0) blockSaved_ = false;
  }
  void EndUndoBlock() override { --depth_; }
  void ClearUndo() override { undo_.clear(); }
  bool IsModified() const override { return !undo_.empty(); }
  void SetModified(bool) override {}
  bool IsReadOnly() const override { return readOnly_; }
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  std::string WordAtCaret() const override { return {}; }
  std::string HighlighterAt(int position) const override { return highlighter(position); }

 private:
  // A change outside a block, or the first inside one, starts an undo step.
  void Change() {
    if (depth_ > 0 && blockSaved_) return;
    undo_.push_back(text_);
    blockSaved_ = depth_ > 0;
  }

  std::string text_;
  int caret_ = 1;
  int anchor_ = 1;
  int depth_ = 0;
  bool blockSaved_ = false;
  bool readOnly_ = false;
  std::vector<std::string> undo_;
};

// A command on a marked text, the marked text after it, as one undo step
// that gives the text back.
struct CommandCase {
  std::string before;
  std::function<bool(ITextEditor&)> command;
  std::string after;
};

void ExpectOneUndoStep(const CommandCase& c) {
  SCOPED_TRACE(c.before);
  MemoryEditor editor;
  editor.Set(c.before);
  ASSERT_TRUE(c.command(editor));
  EXPECT_EQ(editor.Marked(), c.after);
  ASSERT_EQ(editor.UndoSteps(), 1u);
  editor.Undo();
  std::string original = c.before;
  std::erase_if(original, [](char ch) { return ch == '[' || ch == ']' || ch == '|'; });
  EXPECT_EQ(editor.Text(), original);
}

}  // namespace

TEST(HtmlCommands, InsertReplacesAndWrapKeepsTheWrappedTextSelected) {
  const CommandCase cases[] = {
      {"a[bc]d", [](ITextEditor& e) { return WrapInElement(e, "B"); }, "a<B>[bc]</B>d"},
      {"a|d", [](ITextEditor& e) { return WrapInElement(e, "B"); }, "a<B>|</B>d"},
      {"[x]", [](ITextEditor& e) { return WrapInElement(e, "DIV", R"(align="left")"); },
       R"(<DIV align="left">[x]</DIV>)"},
      {"[x]", [](ITextEditor& e) { return WrapSelection(e, "<% ", " %>"); }, "<% [x] %>"},
      {"a[bc]d", [](ITextEditor& e) { return InsertMarkup(e, "<BR>"); }, "a<BR>|d"},
  };
  for (const CommandCase& c : cases) ExpectOneUndoStep(c);
}

TEST(HtmlCommands, ReadOnlyEditorIsLeftAlone) {
  MemoryEditor editor;
  editor.Set("a[b]c");
  editor.SetReadOnly(true);
  EXPECT_FALSE(WrapInElement(editor, "B"));
  EXPECT_FALSE(InsertFormControl(editor, "<INPUT>"));
  EXPECT_FALSE(CommentSelection(editor));
  EXPECT_EQ(editor.Marked(), "a[b]c");
}

TEST(HtmlCommands, SnippetsAreIndentedByTheCaretColumn) {
  MemoryEditor editor;
  editor.Set("<P>\r\n    |x");
  EXPECT_EQ(CaretColumn(editor), 5);
  ASSERT_TRUE(InsertSnippet(editor, HtmlSnippet::Table));
  EXPECT_EQ(editor.Marked(),
            "<P>\r\n    <TABLE border=\"1\" width=\"100%\">\r\n      <TR>\r\n        <TD></TD>\r\n      </TR>\r\n"
            "    </TABLE>|x");
  EXPECT_EQ(editor.UndoSteps(), 1u);

  // Columns count characters, not bytes; a lone CR ends a line as well.
  editor.Set("a\r\xC3\xA9\xE2\x82\xAC|");
  EXPECT_EQ(CaretColumn(editor), 3);
  editor.Set("|");
  EXPECT_EQ(CaretColumn(editor), 1);
  ASSERT_TRUE(InsertSnippet(editor, HtmlSnippet::UnorderedList));
  EXPECT_EQ(editor.Text(), "<UL>\r\n  <LI></LI>\r\n</UL>");
}

TEST(HtmlCommands, CommentFollowsTheLanguageAtTheCaret) {
  // The comment command on an editor whose highlighter is language everywhere.
  const auto in = [](const char* language) {
    return [language](ITextEditor& e) {
      static_cast<MemoryEditor&>(e).highlighter = [language](int) { return std::string(language); };
      return CommentSelection(e);
    };
  };
  const CommandCase cases[] = {
      {"[a = 1;]", in("Javascript"), "/*[a = 1;]*/"},
      {"[p {}]", in("Cascading style sheets"), "/*[p {}]*/"},
      {"[echo 1;]", in("PHP"), "/*[echo 1;]*/"},
      {"[x]", in("ObjectPascal"), "{[x]}"},
      {"[<P>]", in("HTML document"), "<!--[<P>]-->"},
      {"[text]", in(""), "<!--[text]-->"},
      {"[text]", in("Multiple highlighters"), "<!--[text]-->"},
      {"[x = 1]", in("MS VBScript"), "'[x = 1]"},
      {"|", in("MS VBScript"), "'|"},
      // Every selected line gets its line mark; a final break starts no line.
      {"[a\r\nb\r\n]c", in("MS VBScript"), "'[a\r\n'b\r\n]c"},
      {"[k=v\nj=w]", in("INI file"), ";[k=v\n;j=w]"},
  };
  for (const CommandCase& c : cases) ExpectOneUndoStep(c);
}

TEST(HtmlCommands, CommentAsksTheHighlighterAtTheCaret) {
  MemoryEditor editor;
  editor.Set("<P>[x]");
  int askedAt = 0;
  editor.highlighter = [&](int position) {
    askedAt = position;
    return std::string("MS VBScript");
  };
  CommentSelection(editor);
  EXPECT_EQ(askedAt, 5);  // the caret after the selection
}

TEST(HtmlCommands, FormEnclosesCaret) {
  struct Case {
    const char* text;  // "|" marks the caret
    bool enclosed;
  };
  const Case cases[] = {
      {"<form action=x>|</form>", true},
      {"<FORM>\r\n<P>|", true},                 // unclosed
      {"<Form\r\nmethod=post>|", true},         // attributes on the next line
      {"<form></form>|", false},
      {"|<form></form>", false},
      {"<formula>|", false},                    // another element
      {"<!-- <form> -->|", false},
      {"<script>s = '<form>';</script>|", false},
      {"<SCRIPT>s = '</form>';</SCRIPT><form>|", true},
      {"<style>/* <form> */</style>|", false},
      {"<form><form></form>|", true},           // one still open
      {"</form></form><form>|", true},          // stray end tags do not go below zero
      {"<!-- unclosed comment <form>|", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    const size_t caret = text.find('|');
    text.erase(caret, 1);
    EXPECT_EQ(FormEnclosesCaret(text, static_cast<int>(caret) + 1), c.enclosed);
  }
}

TEST(HtmlCommands, FormControlsCreateAFormOutsideOneAndKeepTheSelectedText) {
  const std::string button = R"(<INPUT type="button" value="Button">)";
  const CommandCase cases[] = {
      {"<P>|</P>", [&](ITextEditor& e) { return InsertFormControl(e, button); }, "<P><FORM>" + button + "|</FORM></P>"},
      {"[Name:]", [&](ITextEditor& e) { return InsertFormControl(e, button); }, "<FORM>Name:" + button + "|</FORM>"},
      {"<form>[x]</form>", [&](ITextEditor& e) { return InsertFormControl(e, button); },
       "<form>" + button + "|</form>"},
      {"[t]", [](ITextEditor& e) { return WrapInFormElement(e, "TEXTAREA"); }, "<FORM><TEXTAREA>[t]</TEXTAREA></FORM>"},
      {"<form>[t]", [](ITextEditor& e) { return WrapInFormElement(e, "TEXTAREA"); }, "<form><TEXTAREA>[t]</TEXTAREA>"},
      {"  |", [](ITextEditor& e) { return InsertFormSnippet(e, HtmlSnippet::DropDown); },
       "  <FORM><SELECT>\r\n    <OPTION></OPTION>\r\n  </SELECT>|</FORM>"},
  };
  for (const CommandCase& c : cases) ExpectOneUndoStep(c);
}
