{"case": "insensitive",
 "fields": [["Id", "integer"], ["Name", "string"], ["Hint", "string"], ["HelpFile", "string"], ["Values", "memo"]],
 "rows": [
  [1, "URI", "Address of a file", "", "?uri"],
  [2, "ScriptLanguage", "Script language of the block", "", "JScript\nVBScript\nJavaScript"],
  [3, "Boolean", "true or false", "", "true\nfalse"],
  [4, "ProgId", "Program identifier of an ActiveX component", "", "?progid"],
  [5, "XmlVersion", "Version of the XML rules the file follows", "", "1.0"],
  [6, "YesNo", "yes or no", "", "yes\nno"],
  [7, "Charset", "Character encoding of the file", "", "UTF-8\nUTF-16\nISO-8859-1\nwindows-1252"],
  [8, "ArgumentType", "Kind of value a named argument takes", "", "string\nboolean\nsimple"],
  [9, "ImplementsType", "Interface handler the component implements", "", "ASP\nBehavior"],
  [10, "AttachTarget", "Object whose event the handler follows", "", "document\nelement\nwindow"],
  [11, "EventName", "Event of the page", "", "onabort\nonactivate\nonafterprint\nonafterupdate\nonbeforecopy\nonbeforecut\nonbeforedeactivate\nonbeforeeditfocus\nonbeforepaste\nonbeforeprint\nonbeforeunload\nonbeforeupdate\nonblur\noncellchange\nonchange\nonclick\noncontextmenu\noncontrolselect\noncopy\noncut\nondataavailable\nondatasetchanged\nondatasetcomplete\nondblclick\nondeactivate\nondrag\nondragend\nondragenter\nondragleave\nondragover\nondragstart\nondrop\nonerror\nonerrorupdate\nonfilterchange\nonfocus\nonhelp\nonkeydown\nonkeypress\nonkeyup\nonlayoutcomplete\nonload\nonlosecapture\nonmousedown\nonmouseenter\nonmouseleave\nonmousemove\nonmouseout\nonmouseover\nonmouseup\nonmove\nonmoveend\nonmovestart\nonpage\nonpaste\nonpropertychange\nonreadystatechange\nonreset\nonresize\nonresizeend\nonresizestart\nonrowenter\nonrowexit\nonrowsdelete\nonrowsinserted\nonscroll\nonselect\nonselectionchange\nonselectstart\nonstop\nonsubmit\nonunload"],
  [12, "Text", "Free value: a name, identifier or text", "", ""]
]}
