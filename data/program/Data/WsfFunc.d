{"case": "insensitive",
 "fields": [["Id", "integer"], ["Name", "string"], ["Type", "integer"], ["RetType", "integer"], ["RetObj", "string"], ["Params", "memo"], ["Hint", "string"], ["Values", "memo"], ["HelpFile", "string"]],
 "rows": [
  [1, "getResource", 11, 4, "", "resourceID", "Text of a resource element by its id", "", "wsf/getresource.htm"]
]}
