// TSynXMLSyn: the XML highlighter (elements, attributes, text, comments,
// CDATA sections, processing instructions, document type and references).
#include "editor/highlighters/syn_xml_syn.h"

#include "editor/highlighters/markup_scanner.h"

namespace quarn {
namespace {

// Keep this order in step with the names in the constructor; kStyle refers to attributes by these
// values.
enum Attr { kElement, kAttrName, kAttrValue, kText, kComment, kCData, kProcessing, kDocType, kEntity, kSymbol, kSpace };

// Answers false for every name; kStyle takes it as its last field.
bool NoKnownElements(std::string_view) { return false; }

// The fields are positional, so their order follows MarkupStyle's declaration. Both element slots
// use kElement, and one slot holds -1 instead of an Attr value.
constexpr MarkupStyle kStyle{kText,      kSpace,  kSymbol,  kComment, kElement,    kElement, kAttrName,
                             kAttrValue, kEntity, kDocType, -1,       kProcessing, kCData,   NoKnownElements};

constexpr HighlighterDescription kDescription{"TSynXMLSyn", "XML document",
                                              "XML Files (*.xml,*.xsl,*.xsd)|*.xml;*.xsl;*.xsd",
                                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                              "<!DOCTYPE catalog [\n"
                                              "  <!ENTITY pub \"Sample Press\">\n"
                                              "]>\n"
                                              "<!-- a comment\n"
                                              "     over two lines -->\n"
                                              "<catalog xmlns:x=\"urn:sample\">\n"
                                              "  <book id='b1' x:lang=\"en\">Tales &amp; legends &pub;</book>\n"
                                              "  <note><![CDATA[1 < 2 && 3 > 2]]></note>\n"
                                              "  <empty/>\n"
                                              "</catalog>\n"};

}  // namespace

// The second list changes the look of "Symbol" only, using kNoColour, RgbColour(0, 0, 128) and 0.
TSynXMLSyn::TSynXMLSyn()
    : SingleLanguageHighlighter(kDescription, AttributeLooks({"Element name", "Attribute name", "Attribute value",
                                                              "Text", "Comment", "CDATA", "Processing instruction",
                                                              "Document type", "Entity reference", "Symbol", "Space"},
                                                             {{"Symbol", kNoColour, RgbColour(0, 0, 128), 0}})) {}

// All scanning is done by HighlightMarkup with kStyle, and the state it returns becomes the next
// line's start.
HighlightState TSynXMLSyn::HighlightLine(std::string_view line, HighlightState start,
                                         std::vector<HighlightToken>& tokens) const {
  return HighlightMarkup(kStyle, line, start, tokens);
}

}  // namespace quarn
