{"case": "insensitive",
 "fields": [["Name", "string"], ["Params", "memo"], ["Default", "boolean"], ["DefaultProp", "boolean"], ["HelpFile", "string"]],
 "rows": [
  ["ScriptComponent", "1\n2\n3\n4\n5\n6", false, true, "wsc/component.htm"]
]}
