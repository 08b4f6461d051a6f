// TfrmChild: the editor's document window, one QsciScintilla control with
// its highlighting, a three-panel status bar and a context menu.
#pragma once

#include <QPoint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/highlighter.h"
#include "editor/ui/scintilla_text_editor.h"
#include "framework/ui/custom_child_form.h"
#include "language/html_links.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QsciScintilla;

namespace quarn {

class THighlighterLexer;

// Files are bytes without conversion: the line-break convention found on
// load is used again on save, the editor holds CR LF.
class TfrmChild : public TMDIChildForm {
  Q_OBJECT

 public:
  explicit TfrmChild(TCustomMainForm* mainForm);
  ~TfrmChild() override;

  bool IsModified() const override;
  bool SaveToFile(const std::string& fileName, bool markSaved) override;
  bool LoadFromFile(const std::string& fileName) override;
  bool WriteThrough(const std::string& fileName) override;
  void InsertFile(const std::string& fileName) override;
  std::string RecoveryText() const override;
  void SetRecoveredText(const std::string& text) override;

  QsciScintilla* SynEdit1() const { return synEdit1_; }
  ScintillaTextEditor& Editor() { return editor_; }
  QStatusBar* StatusBar1() const { return statusBar1_; }
  QMenu* ChildPopupMenu() const { return childPopupMenu_; }
  THighlighterLexer* Lexer() const { return lexer_; }
  TSynHighlighter* Highlighter() const { return highlighter_.get(); }

  int Kind() const { return kind_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool ServerBlocksJScript() const { return serverBlocksJScript_; }
  // The file's line break ("\r\n", "\n" or "\r").
  std::string_view LineBreak() const { return lineBreak_; }

  // The editor settings and the highlighter's looks were changed: both are
  // read again.
  void ReloadSettings();

  // The link under the mouse while Ctrl is held (Ctrl+click follows it).
  bool LinkShown() const { return linkShown_; }
  const THtmlLink& Link() const { return link_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControl();
  void BuildStatusBar();
  void BuildPopupMenu();
  void ShowPopupMenu(const QPoint& at);
  // Sets up the highlighter of kind over the current text.
  void SetupHighlighterOfKind(int kind);
  void UpdateObjectModelItems();
  void UpdateStatusPanels();
  void TextModified(int position, int modificationType);
  bool IsServerPageText() const;
  void UpdateServerBlocks();
  std::string FileBytes() const;
  void BuildLinkFollowing();
  // Recomputes the link under the mouse (mousePos_); false when there is none.
  bool UpdateLink();
  void ShowLink(bool shown);
  void ClearLink();
  // Ctrl+click: a tag name sets the pending jump, a file value opens the file.
  bool FollowLink();

  QsciScintilla* synEdit1_ = nullptr;
  ScintillaTextEditor editor_;
  THighlighterLexer* lexer_ = nullptr;
  std::unique_ptr<TSynHighlighter> highlighter_;
  QStatusBar* statusBar1_ = nullptr;
  QLabel* panels_[3] = {};
  QMenu* childPopupMenu_ = nullptr;
  QAction* objectModelItems_[3] = {};
  int kind_ = 0;
  bool readOnly_ = false;
  bool serverBlocksJScript_ = false;
  std::string lineBreak_ = "\r\n";
  // Link state.
  bool linkShown_ = false;
  THtmlLink link_;
  QPoint mousePos_;
  int pendingJump_ = 0;
};

}  // namespace quarn
