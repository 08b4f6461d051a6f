{"case": "insensitive",
 "fields": [["Id", "integer"], ["Name", "string"], ["Type", "integer"], ["RetType", "integer"], ["RetObj", "string"], ["Params", "memo"], ["Hint", "string"], ["Values", "memo"], ["HelpFile", "string"]],
 "rows": [
  [1, "element", 10, 5, "HTMLElement", "", "Element the behavior is attached to", "", "wsc/element.htm"],
  [2, "Request", 10, 5, "Request", "", "Request of the page that uses the component", "", "wsc/request.htm"],
  [3, "Response", 10, 5, "Response", "", "Response of the page that uses the component", "", "wsc/response.htm"],
  [4, "Server", 10, 5, "Server", "", "Server of the page that uses the component", "", "wsc/server.htm"],
  [5, "Session", 10, 5, "Session", "", "Session of the user of the page", "", "wsc/session.htm"],
  [6, "Application", 10, 5, "Application", "", "Application the page belongs to", "", "wsc/application.htm"]
]}
