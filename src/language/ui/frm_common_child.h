// The hidden service window of the language services (completion, hints and
// help for the active document). One instance lives while the editor runs.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QTreeWidget;
class QsciScintilla;

namespace quarn {

class ITextEditor;
class TdmCommon;
class TdmHtml;
class TdmVbs;
class TLangRoutines;
class TfrmChild;
struct TCompletionItem;
struct TLangContext;

class TfrmCommonChild : public QWidget {
  Q_OBJECT
 public:
  // Without the data modules the window offers nothing.
  explicit TfrmCommonChild(QWidget* owner, TdmCommon* common = nullptr, TdmVbs* vbs = nullptr,
                           TdmHtml* html = nullptr);
  ~TfrmCommonChild() override;

  // The instance of the process; nullptr when none exists.
  static TfrmCommonChild* Instance();
  TLangRoutines* Routines() const { return routines_.get(); }

  // Makes an editing control the target of the completion list and the
  // parameter hint, with the file kind and name of its document; a
  // document window's control is attached when it gets the focus.
  void AttachEditor(QsciScintilla* control, ITextEditor* editor, int fileKind, const std::string& fileName);
  QsciScintilla* AttachedControl() const { return control_; }

  // The requests: the list (Ctrl+Space, scpCodeExecute), the hint
  // (Ctrl+Shift+Space, scpParamsExecute1), choosing a row of the list.
  void ExecuteCodeCompletion();
  void ExecuteParamsHint();
  void ChooseItem(int row);
  void CancelList();

  // The characters that open the list or the hint after the delay, by the
  // highlighter at the caret.
  const std::string& ListTriggers() const { return listTriggers_; }
  const std::string& HintTriggers() const { return hintTriggers_; }

  QTreeWidget* CodeList() const { return scpCode_; }
  bool ListVisible() const;
  bool HintVisible() const { return hintVisible_; }
  // The hint line and the argument marked as current.
  const std::string& HintText() const { return hintText_; }
  std::string MarkedArgument() const;

  // The attached editor and the folder of its document ('/' at the end).
  ITextEditor* AttachedEditor() const { return editor_; }
  std::string DocumentFolder() const;
  int FileKind() const;

  // Hooks of the HTML services and the ActiveX list editor. InsertMarkupItem
  // answers false when it refilled the list (refill), which then stays open.
  std::function<bool(ITextEditor& editor, const std::string& highlighter, const TCompletionItem& item,
                     std::vector<TCompletionItem>& refill)>
      InsertMarkupItem;
  std::function<std::string(int picker)> RunPicker;
  std::function<void()> EditActiveXList;
  std::function<bool()> ContextHelpAvailable;
  bool HelpAvailable() const { return helpAvailable_; }

  // The idle work of the one-second tick (Timer1Timer).
  void Timer1Timer();

 signals:
  // The document changed since the last tick: the code explorer may rebuild.
  void outlineRefreshRequested();
  // Every tick: a visible tag inspector may refresh.
  void inspectorRefreshRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TLangContext Context() const;
  std::string HighlighterAtCaret() const;
  void SetTriggers();
  void ShowList(const std::vector<TCompletionItem>& items);
  void ShowHint(const std::string& callee, const std::vector<std::string>& params, const std::string& hint, int argIndex);
  void MarkHintArgument(int argIndex);
  void CancelHint();
  void AfterKey(const QString& typed);
  void SelectionChanged();
  void FilterByWord();
  bool KeyOfList(int key);

  std::unique_ptr<TLangRoutines> routines_;
  // The document window of the control when it is one: its kind and file
  // name are read at each request (they change when a file is loaded).
  QPointer<TfrmChild> document_;
  QsciScintilla* control_ = nullptr;
  ITextEditor* editor_ = nullptr;
  int fileKind_ = 0;
  std::string fileName_;
  std::string listTriggers_;
  std::string hintTriggers_;
  QTreeWidget* scpCode_ = nullptr;
  QTimer listDelay_;
  QTimer hintDelay_;
  QTimer timer1_;
  bool hintVisible_ = false;
  std::string hintText_;
  std::vector<std::pair<int, int>> hintArgRanges_;  // byte ranges of the parameters in the hint
  int hintArg_ = 0;
  // After a list was open or cancelled, the next hint request is refused once.
  bool refuseHint_ = false;
  bool busy_ = false;
  bool documentChanged_ = false;
  bool helpAvailable_ = false;
  int lastCaret_ = -1;
};

}  // namespace quarn
