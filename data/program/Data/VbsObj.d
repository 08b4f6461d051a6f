{"case": "insensitive",
 "fields": [["Name", "string"], ["Params", "memo"], ["Default", "boolean"], ["DefaultProp", "boolean"], ["HelpFile", "string"]],
 "rows": [
  ["Err", "1\n2\n3\n4\n5\n6\n7", true, false, "vbs/err.htm"],
  ["RegExp", "8\n9\n10\n11\n12\n13\n14", false, false, "vbs/regexp.htm"],
  ["Match", "15\n16\n17\n18", false, false, "vbs/match.htm"],
  ["MatchCollection", "19\n20", false, false, "vbs/matchcollection.htm"],
  ["SubMatches", "21\n22", false, false, "vbs/submatches.htm"]
]}
