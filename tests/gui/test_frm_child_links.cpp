// Tests of following links with Ctrl in the editor's document window: the
// link under the mouse, Ctrl+click on tag names and on file values.
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMouseEvent>

#include "editor_window_fixture.h"
#include "language/dm_html.h"

using namespace quarn;
using namespace quarn::test;

namespace {

class FrmChildLinks : public EditorWindowTest {
 protected:
  // The viewport point of the character at a 1-based position.
  QPoint PointAt(TfrmChild* child, int position) {
    QsciScintilla* control = child->SynEdit1();
    const long pos = position - 1;
    const int x = static_cast<int>(control->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = static_cast<int>(control->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    return {x + 2, y + 3};
  }
  void Mouse(TfrmChild* child, QEvent::Type type, int position, Qt::KeyboardModifiers modifiers) {
    const QPoint at = PointAt(child, position);
    QMouseEvent event(type, at, child->SynEdit1()->viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(child->SynEdit1()->viewport(), &event);
  }
  void CtrlClick(TfrmChild* child, int position) {
    Mouse(child, QEvent::MouseButtonPress, position, Qt::ControlModifier);
    Mouse(child, QEvent::MouseButtonRelease, position, Qt::ControlModifier);
  }
  TdmHtml html_{StageBin().string() + "/"};
};

TEST_F(FrmChildLinks, CtrlHoverShowsTagNamesAndFileValues) {
  const std::string page = "<HTML><BODY>\r\n<IMG src=\"pic.gif\" alt=\"x\">\r\n<P>text</P></BODY></HTML>";
  TfrmChild* child = Open("page.htm", page);
  ASSERT_NE(child, nullptr);
  Mouse(child, QEvent::MouseMove, 17, Qt::ControlModifier);  // over "IMG"
  EXPECT_TRUE(child->LinkShown());
  EXPECT_TRUE(child->Link().isTag);
  EXPECT_EQ(child->Link().text, "IMG");
  EXPECT_EQ(child->SynEdit1()->viewport()->cursor().shape(), Qt::PointingHandCursor);
  Mouse(child, QEvent::MouseMove, 26, Qt::ControlModifier);  // over the src value
  EXPECT_TRUE(child->LinkShown());
  EXPECT_FALSE(child->Link().isTag);
  EXPECT_EQ(child->Link().text, "pic.gif");
  EXPECT_EQ(page.substr(static_cast<size_t>(child->Link().start - 1), 1), "\"");  // with its quote
  Mouse(child, QEvent::MouseMove, 38, Qt::ControlModifier);  // over the alt value: no file
  EXPECT_FALSE(child->LinkShown());
  Mouse(child, QEvent::MouseMove, 17, Qt::NoModifier);  // without Ctrl: nothing
  EXPECT_FALSE(child->LinkShown());
  EXPECT_NE(child->SynEdit1()->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FrmChildLinks, CtrlClickJumpsToTheMatchingTag) {
  const std::string page = "<DIV>a<DIV>b</DIV>c</DIV>";
  TfrmChild* child = Open("nest.htm", page);
  ASSERT_NE(child, nullptr);
  CtrlClick(child, 21);  // the outer end tag's name
  EXPECT_EQ(child->Editor().Caret(), 2);
  CtrlClick(child, 3);  // the outer start tag's name
  EXPECT_EQ(child->Editor().Caret(), 22);
  CtrlClick(child, 9);  // the inner start tag
  EXPECT_EQ(child->Editor().Caret(), 15);
}

TEST_F(FrmChildLinks, CtrlClickOnAFileValueOpensItBesideTheDocument) {
  MakeFile("other.htm", "<P>other</P>");
  MakeFile("pic.gif", "GIF89a");
  TfrmChild* child =
      Open("links.htm", "<A href=\"other.htm#top\">x</A> <A href=\"missing.htm\">y</A> <IMG src=\"pic.gif\">");
  ASSERT_NE(child, nullptr);
  const size_t before = form_->findChildren<TfrmChild*>().size();
  CtrlClick(child, 40);  // the missing file: nothing opens
  EXPECT_EQ(form_->findChildren<TfrmChild*>().size(), before);
  CtrlClick(child, 12);
  Pump();
  const auto children = form_->findChildren<TfrmChild*>();
  EXPECT_EQ(children.size(), before + 1);
  bool opened = false;
  for (TfrmChild* c : children) opened = opened || c->GetFileName() == dir_ + "other.htm";
  EXPECT_TRUE(opened);
  CtrlClick(child, 71);  // a picture is underlined but never opened as text
  Pump();
  EXPECT_EQ(form_->findChildren<TfrmChild*>().size(), before + 1);
}

}  // namespace
