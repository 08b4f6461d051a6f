{"case": "insensitive",
 "fields": [["Name", "string"], ["Params", "memo"], ["Default", "boolean"], ["DefaultProp", "boolean"], ["HelpFile", "string"]],
 "rows": [
  ["FileSystemObject", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n25\n26\n27", false, false, "fso/filesystemobject.htm"],
  ["Drive", "28\n29\n30\n31\n32\n33\n34\n35\n36\n37\n38\n39", false, false, "fso/drive.htm"],
  ["Drives", "40\n41", false, false, "fso/drives.htm"],
  ["Folder", "42\n43\n44\n45\n46\n47\n48\n49\n50\n51\n52\n53\n54\n55\n56\n57\n58\n59\n60", false, false, "fso/folder.htm"],
  ["Folders", "61\n62\n63", false, false, "fso/folders.htm"],
  ["File", "64\n65\n66\n67\n68\n69\n70\n71\n72\n73\n74\n75\n76\n77\n78\n79", false, false, "fso/file.htm"],
  ["Files", "80\n81", false, false, "fso/files.htm"],
  ["TextStream", "82\n83\n84\n85\n86\n87\n88\n89\n90\n91\n92\n93\n94", false, false, "fso/textstream.htm"],
  ["Dictionary", "95\n96\n97\n98\n99\n100\n101\n102\n103\n104\n105", false, false, "fso/dictionary.htm"],
  ["Encoder", "106", false, false, "fso/encoder.htm"]
]}
