{"case": "insensitive",
 "fields": [["Name", "string"], ["Params", "memo"], ["Default", "boolean"], ["DefaultProp", "boolean"], ["HelpFile", "string"]],
 "rows": [
  ["Err", "1\n2\n3\n4\n5\n6\n7", true, false, "vbs/err.htm"],
  ["Picture", "8\n9\n10\n11\n12", false, false, "vbs/picture.htm"],
  ["RegExp", "13\n14\n15\n16\n17\n18\n19", false, false, "vbs/regexp.htm"],
  ["Match", "20\n21\n22\n23", false, false, "vbs/match.htm"],
  ["MatchCollection", "24\n25", false, false, "vbs/matchcollection.htm"],
  ["SubMatches", "26\n27", false, false, "vbs/submatches.htm"]
]}
