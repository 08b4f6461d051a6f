// The statement scan of script completion: TSearchLangItemsRec (what the text
// before the caret says), the language settings it runs under, ScanExpression.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The script languages by their language kind.
enum TScriptLanguage : int { slVBScript = 3, slJScript = 4 };

// What the scan and the lookups need to know of a language.
struct TLangSettings {
  TScriptLanguage Language = slVBScript;
  bool CaseSensitive = false;
  // Every keyword between two 0x01 bytes (upper-cased for VBScript).
  std::string Keywords;
  std::vector<std::string> CreationFunctions;
  // VBScript: a blank after a name opens an argument list.
  bool BlankOpensCall = true;
};

const TLangSettings& LangSettingsOf(TScriptLanguage language);

// Names compared by the language's case rule.
bool SameName(const TLangSettings& settings, std::string_view a, std::string_view b);
// Whether ident is a whole keyword of the language.
bool IsKeyword(const TLangSettings& settings, std::string_view ident);
// ident as keywords and settings compare it (upper-cased for VBScript).
std::string KeyForm(const TLangSettings& settings, std::string_view ident);

// One link of an object chain and whether a call or index followed it.
struct TChainLink {
  std::string Name;
  bool Called = false;
};
using TChain = std::vector<TChainLink>;

// One open call: the chain before the callee's object link, the object link
// (and whether it was called), the callee and the argument index that was
// current before the call opened.
struct TParamsInf {
  TChain Chain;
  std::string ObjectLink;
  bool ObjectCalled = false;
  std::string Callee;
  int ArgIndex = 0;
};
using TParamsInfArray = std::vector<TParamsInf>;

struct TSearchLangItemsRec {
  bool AfterOperator = false;
  bool ObjectCalled = false;
  std::string ObjectExpr;
  std::string Ident;
  std::string LeftIdent;
  std::string LeftObject;
  std::string Keyword;
  std::string FirstArg;
  int TokenStart = 1;
  int TokenEnd = 1;
  int CallLevel = 0;
  int ArgIndex = 0;
  // A first empty element, then one per open call (innermost last).
  TParamsInfArray CallStack{TParamsInf{}};
  // The links before ObjectExpr, and a copy taken at an "=".
  TChain Chain;
  TChain LeftChain;
};

// Scans a statement up to the identifier at caretColumn (1-based; the
// identifier is read whole) into rec.
void ScanExpression(const TLangSettings& settings, std::string_view statement, int caretColumn,
                    TSearchLangItemsRec& rec);

}  // namespace quarn
