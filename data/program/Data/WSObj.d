{"case": "insensitive",
 "fields": [["Name", "string"], ["Params", "memo"], ["Default", "boolean"], ["DefaultProp", "boolean"], ["HelpFile", "string"]],
 "rows": [
  ["WScript", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19", true, false, "wsh/wscript.htm"],
  ["WshShell", "20\n21\n22\n23\n24\n25\n26\n27\n28\n29\n30\n31\n32\n33", false, false, "wsh/wshshell.htm"],
  ["WshNetwork", "34\n35\n36\n37\n38\n39\n40\n41\n42\n43\n44\n45\n46\n47", false, false, "wsh/wshnetwork.htm"],
  ["WshShortcut", "48\n49\n50\n51\n52\n53\n54\n55\n56\n57\n58", false, false, "wsh/wshshortcut.htm"],
  ["WshUrlShortcut", "59\n60\n61\n62", false, false, "wsh/wshurlshortcut.htm"],
  ["WshEnvironment", "63\n64\n65\n66", false, false, "wsh/wshenvironment.htm"],
  ["WshCollection", "67\n68\n69", false, false, "wsh/wshcollection.htm"],
  ["WshScriptExec", "70\n71\n72\n73\n74\n75\n76", false, false, "wsh/wshscriptexec.htm"],
  ["WshArguments", "77\n78\n79\n80\n81\n82", false, false, "wsh/wsharguments.htm"],
  ["WshNamed", "83\n84\n85\n86", false, false, "wsh/wshnamed.htm"],
  ["WshUnnamed", "87\n88\n89", false, false, "wsh/wshunnamed.htm"],
  ["WshController", "90", false, false, "wsh/wshcontroller.htm"],
  ["Signer", "91\n92\n93\n94", false, false, "wsh/signer.htm"]
]}
