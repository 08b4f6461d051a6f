{"case": "insensitive",
 "fields": [["Id", "integer"], ["Name", "string"], ["Type", "integer"], ["RetType", "integer"], ["RetObj", "string"], ["Params", "memo"], ["Hint", "string"], ["Values", "memo"], ["HelpFile", "string"]],
 "rows": [
  [1, "getResource", 11, 4, "", "resourceID", "Text of a resource element by its id", "", "wsc/getresource.htm"],
  [2, "createComponent", 11, 5, "", "componentID", "Creates another component of the same file by its id", "", "wsc/createcomponent.htm"],
  [3, "fireEvent", 11, 1, "", "eventName", "Fires an event the component declared", "", "wsc/fireevent.htm"],
  [4, "createEventObject", 11, 5, "event", "", "Makes an event object for a behavior event", "", "wsc/createeventobject.htm"],
  [5, "attachNotification", 11, 1, "", "handler", "Lets a function receive the notifications of the behavior", "", "wsc/attachnotification.htm"]
]}
