// Small HTML and CSS tables written into a temporary application folder, and
// an in-memory editor whose text marks the caret with "|".
#pragma once

#include <string>

#include "language/dm_html.h"
#include "language/text_buffer_editor.h"
#include "test_support.h"

namespace quarn::test {

// Writes the fixture tables (kind 2, CSS level 2, and the CSS1 table for
// level 0) into a fresh application folder and returns it ('/' at the end).
inline std::string WriteHtmlFixtureTables() {
  // Each call makes its own folder, so tests that call this function do not share tables.
  const auto app = MakeTempDir("app");
  // Each tag row has an Id, a name, boolean flags, a Closed number, hint and help texts, and
  // InChild/OutChild memo lists of tag names. Rows 17 and 18 have no hint, and their InChild lists
  // name other rows ("!--", and "!DOCTYPE" with "BODY").
  const std::string tags = R"({"case":"insensitive","fields":[["Id","integer"],["Name","string"],
 ["CoreParam","boolean"],["InterParam","boolean"],["CommEvent","boolean"],["Closed","integer"],
 ["Inline","boolean"],["Block","boolean"],["Hint","string"],["HelpFile","string"],["InChild","memo"],
 ["OutChild","memo"],["InlineChild","boolean"],["BlockChild","boolean"]],"rows":[
 [1,"A",true,true,true,1,true,false,"Anchor","html/a.htm","","A",true,false],
 [2,"B",true,true,true,1,true,false,"Bold","html/b.htm","","",true,false],
 [3,"I",true,true,true,1,true,false,"Italic","","","",true,false],
 [4,"P",true,true,true,2,false,true,"Paragraph","html/p.htm","","",true,false],
 [5,"DIV",true,true,true,1,false,true,"Division","","","",true,true],
 [6,"TABLE",true,true,true,1,false,true,"Table","","TR","",false,false],
 [7,"TR",true,true,true,2,false,false,"Row","","TD","",false,false],
 [8,"TD",true,true,true,2,false,false,"Cell","","","",true,true],
 [9,"IMG",true,true,false,0,true,false,"Image","","","",false,false],
 [10,"BODY",true,true,true,2,false,false,"Body","","INS","",false,true],
 [11,"FONT",true,true,true,1,true,false,"Font","","","",true,false],
 [12,"META",false,false,false,0,false,false,"Meta","","","",false,false],
 [13,"OBJECT",true,true,true,1,true,false,"Object","","","",true,false],
 [14,"INS",false,false,false,1,false,false,"Inserted","","","",true,true],
 [15,"!--",false,false,false,0,false,false,"Comment","","","",false,false],
 [16,"!DOCTYPE",false,false,false,0,false,false,"Document type","","","",false,false],
 [17,"__always",false,false,false,0,false,false,"","","!--","",false,false],
 [18,"EMPTY",false,false,false,0,false,false,"","","!DOCTYPE\nBODY","",false,false]]})";
  // IdTag ties a parameter to a tag Id. The values 10000 to 10002 match no tag row and come with
  // Groups 1 to 3. ValueID points into the values table: for example, "href" (IdTag 1, the A tag)
  // has ValueID 19, which is the "Anchor" row with "?#a". "src" on IMG is the only required
  // parameter.
  const std::string params = R"({"case":"insensitive","fields":[["IdTag","integer"],["Name","string"],
 ["ValueID","integer"],["Required","boolean"],["Hint","string"],["Group","integer"],["Id","integer"],["IsDOM","boolean"]],"rows":[
 [10000,"class",8,false,"Classes",1,1,true],
 [10000,"id",9,false,"Element id",1,2,true],
 [10000,"style",32,false,"Inline style",1,3,false],
 [10001,"lang",13,false,"Language",2,4,true],
 [10002,"onclick",6,false,"Click event",3,5,false],
 [1,"href",19,false,"Address",0,6,true],
 [1,"name",6,false,"Anchor name",0,7,true],
 [9,"src",2,true,"Image file",0,8,true],
 [9,"width",3,false,"Width",0,9,true],
 [9,"ismap",0,false,"Server map",0,10,true],
 [11,"face",18,false,"Font names",0,11,true],
 [11,"color",1,false,"Colour",0,12,true],
 [5,"x-order",30,false,"Order",0,13,false],
 [5,"x-replace",31,false,"Replace",0,14,false],
 [12,"?",33,false,"",0,15,false],
 [13,"classid",20,false,"Program",0,16,false],
 [16,"HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"",0,false,"Strict",0,17,false]]})";
  // Id is the key that ValueID refers to, and Values is a memo with one entry per line. For
  // example, the "?" parameter of META (IdTag 12) has ValueID 33, whose lines are the plain words
  // http-equiv and name.
  const std::string values = R"({"case":"insensitive","fields":[["Id","integer"],["Name","string"],
 ["Hint","string"],["HelpFile","string"],["Values","memo"]],"rows":[
 [1,"Color","","","?col\nblack\nred"],
 [2,"URI","","","?uri"],
 [3,"Length","","","?len\n*"],
 [5,"Script","","",""],
 [6,"Text","","","?text"],
 [8,"ClassNames","","","?cssc"],
 [9,"ElementId","","","?cssi"],
 [13,"LanguageCode","","","?lang"],
 [18,"FontFace","","","?font"],
 [19,"Anchor","","","?#a"],
 [20,"ProgId","","","?progid"],
 [30,"Order","","","?#a\n?#id\nlit1\nlit2"],
 [31,"Replace","","","?#a\n?lang\n?#id\nx"],
 [32,"Style","","","?style"],
 [33,"Meta","","","http-equiv\nname"]]})";
  // One field list is spliced into both CSS tables, so their columns always match.
  const std::string fields = R"("fields":[["Id","integer"],["Name","string"],["Init","string"],
 ["MultiVal","boolean"],["Inherited","boolean"],["InLine","boolean"],["Block","boolean"],["Replaced","boolean"],
 ["List","boolean"],["All","boolean"],["Values","memo"],["Help","string"],["Child","memo"],["Group","integer"]])";
  // The rows from Id 1000 up have names in angle brackets and are reached through the Values of
  // property rows. For example, border (5) lists <border-width>, which is row 1002, and that row
  // lists <length>, which is row 1000.
  const std::string css = R"({"case":"insensitive",)" + fields + R"(,"rows":[
 [1,"color","",false,true,true,true,true,true,true,"<color>","css/color.htm","",0],
 [2,"width","",false,false,true,true,true,true,true,"?clpn10000\nauto","css/width.htm","",0],
 [3,"border-width","",true,false,true,true,true,true,true,"<border-width>","","",0],
 [4,"font-family","",true,true,true,true,true,true,true,"<family-name\n<generic-family>","","",0],
 [5,"border","",true,false,true,true,true,true,true,"<border-width>\n<border-style>","","3",0],
 [6,"text-align","",false,true,true,true,true,true,true,"left\nright","","",0],
 [7,"background-color","",false,false,true,true,true,true,true,"transparent\n<color>","","",0],
 [8,"list-style-image","",false,false,true,true,true,true,true,"none\n<uri>","","",0],
 [9,"margin","",true,false,true,true,true,true,true,"auto\n<length>","","",0],
 [1000,"<length>","",false,false,false,false,false,false,false,"?clpn10000","","",0],
 [1001,"<generic-family>","",false,false,false,false,false,false,false,"serif\nmonospace","","",0],
 [1002,"<border-width>","",false,false,false,false,false,false,false,"thin\nthick\n<length>","","",0],
 [1003,"<border-style>","",false,false,false,false,false,false,false,"solid\ndotted","","",0],
 [10001,"<color>","",false,false,false,false,false,false,false,"??","","",0],
 [10005,"uri","",false,false,false,false,false,false,false,"??","","",0]]})";
  // The level-0 table holds only text-align, so any other property is missing at that level.
  const std::string css1 = R"({"case":"insensitive",)" + fields + R"(,"rows":[
 [6,"text-align","",false,true,true,true,true,true,true,"left\nright","","",0]]})";
  WriteFile(app / "Data/Tfr401.d", tags);
  WriteFile(app / "Data/Pfr401.d", params);
  WriteFile(app / "Data/Vfr401.d", values);
  WriteFile(app / "Data/Pcss21.d", css);
  WriteFile(app / "Data/Pcss1.d", css1);
  // The folder is returned with a trailing "/", as the callers expect.
  return app.string() + "/";
}

// An editor over marked: "|" is the caret, "[" and "]" a selection.
inline TTextBufferEditor MarkedEditor(std::string marked) {
  // A "[" switches to selection mode. Any "|" is then left in the text.
  const size_t open = marked.find('[');
  TTextBufferEditor editor;
  if (open != std::string::npos) {
    // "[" is erased first, so the "]" found next already has its index in the final text. Example:
    // "a[bc]d" gives open 1, then "abc]d" gives close 3 and the text "abcd". A "[" without a later
    // "]" makes close npos, and erase then throws std::out_of_range.
    marked.erase(open, 1);
    const size_t close = marked.find(']');
    marked.erase(close, 1);
    editor.SetText(marked);
    // Positions are 1-based. In the example, 2 and 4 are the first selected character and the one
    // after the selection, which marks "bc".
    editor.SetSelection(static_cast<int>(open) + 1, static_cast<int>(close) + 1);
    return editor;
  }
  // With no "|" the caret goes after the last character, at size()+1. Example: "ab|c" gives bar 2,
  // the text "abc" and caret 3.
  const size_t bar = marked.find('|');
  if (bar != std::string::npos) marked.erase(bar, 1);
  editor.SetText(marked);
  editor.SetCaret(static_cast<int>(bar == std::string::npos ? marked.size() : bar) + 1);
  return editor;
}

// The editor's text with "|" at the caret.
inline std::string Marked(const TTextBufferEditor& editor) {
  std::string text(editor.Text());
  // Caret()-1 turns the 1-based caret back into an index, so Marked(MarkedEditor("ab|c")) returns
  // "ab|c". A caret outside 1..size()+1 makes insert throw.
  return text.insert(static_cast<size_t>(editor.Caret() - 1), "|");
}

}  // namespace quarn::test
