{"case": "insensitive",
 "fields": [["Name", "string"], ["Params", "memo"], ["Default", "boolean"], ["DefaultProp", "boolean"], ["HelpFile", "string"]],
 "rows": [
  ["Request", "1\n2\n3\n4\n5\n6\n7\n8\n9", true, false, "ref_request.htm"],
  ["Response", "10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n25\n26\n27\n28\n29", true, false, "ref_response.htm"],
  ["Server", "30\n31\n32\n33\n34\n35\n36\n37\n38", true, false, "ref_server.htm"],
  ["Session", "39\n40\n41\n42\n43\n44\n45\n46", true, false, "ref_session.htm"],
  ["Application", "47\n48\n49\n50\n51", true, false, "ref_application.htm"],
  ["ObjectContext", "52\n53", true, false, "ref_objectcontext.htm"],
  ["ASPError", "54\n55\n56\n57\n58\n59\n60\n61\n62", false, false, "ref_asperror.htm"],
  ["RequestDictionary", "63\n64\n65", false, false, "ref_requestdictionary.htm"],
  ["StringList", "66\n67", false, false, "ref_stringlist.htm"],
  ["ReadCookie", "68\n69\n70\n71", false, false, "ref_readcookie.htm"],
  ["WriteCookie", "72\n73\n74\n75\n76\n77", false, false, "ref_writecookie.htm"],
  ["VariantDictionary", "78\n79\n80\n81\n82", false, false, "ref_variantdictionary.htm"]
]}
