// TSynAsmSyn: the x86 assembly highlighter (instructions, registers,
// directives, numbers with radix suffixes, strings and ";" comments).
#include "editor/highlighters/syn_asm_syn.h"

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// These values index the attribute list built in the constructor, so their order must match the
// names given there: kComment is 0 for "Comment", through kSymbol as 8 for "Symbol".
enum Attr { kComment, kIdentifier, kReserved, kRegister, kDirective, kNumber, kSpace, kString, kSymbol };

// A function-local static built on first use and shared by all instances. It ignores case, so
// "MOV" matches "mov".
const KeywordSet& Mnemonics() {
  static const KeywordSet words(
      {"aaa",   "aad",     "aam",   "aas",    "adc",   "add",   "and",    "bound", "bsf",    "bsr",     "bswap",
       "bt",    "btc",     "btr",   "bts",    "call",  "cbw",   "cdq",    "clc",   "cld",    "cli",     "cmc",
       "cmova", "cmovb",   "cmove", "cmovne", "cmp",   "cmps",  "cmpsb",  "cmpsd", "cmpsw",  "cmpxchg", "cpuid",
       "cwd",   "cwde",    "daa",   "das",    "dec",   "div",   "enter",  "hlt",   "idiv",   "imul",    "in",
       "inc",   "ins",     "int",   "into",   "iret",  "ja",    "jae",    "jb",    "jbe",    "jc",      "jcxz",
       "je",    "jecxz",   "jg",    "jge",    "jl",    "jle",   "jmp",    "jna",   "jnae",   "jnb",     "jnbe",
       "jnc",   "jne",     "jng",   "jnge",   "jnl",   "jnle",  "jno",    "jnp",   "jns",    "jnz",     "jo",
       "jp",    "jpe",     "jpo",   "js",     "jz",    "lahf",  "lds",    "lea",   "leave",  "les",     "lock",
       "lods",  "lodsb",   "lodsd", "lodsw",  "loop",  "loope", "loopne", "mov",   "movs",   "movsb",   "movsd",
       "movsw", "movsx",   "movzx", "mul",    "neg",   "nop",   "not",    "or",    "out",    "outs",    "pop",
       "popa",  "popad",   "popf",  "popfd",  "push",  "pusha", "pushad", "pushf", "pushfd", "rcl",     "rcr",
       "rep",   "repe",    "repne", "repnz",  "repz",  "ret",   "retf",   "retn",  "rol",    "ror",     "sahf",
       "sal",   "sar",     "sbb",   "scas",   "scasb", "scasd", "scasw",  "seta",  "setb",   "sete",    "setne",
       "shl",   "shld",    "shr",   "shrd",   "stc",   "std",   "sti",    "stos",  "stosb",  "stosd",   "stosw",
       "sub",   "syscall", "test",  "wait",   "xadd",  "xchg",  "xlat",   "xor"},
      true);
  return words;
}

const KeywordSet& Registers() {
  // Looked up only after the mnemonics, and likewise ignoring case.
  static const KeywordSet words(
      {"ah",  "al",  "ax",  "bh",  "bl",  "bp",  "bx",  "ch",  "cl",  "cr0", "cr2", "cr3", "cr4", "cs",  "cx",
       "dh",  "di",  "dl",  "dr0", "dr1", "dr2", "dr3", "dr6", "dr7", "ds",  "dx",  "eax", "ebp", "ebx", "ecx",
       "edi", "edx", "es",  "esi", "esp", "fs",  "gs",  "rax", "rbp", "rbx", "rcx", "rdi", "rdx", "rsi", "rsp",
       "r8",  "r9",  "r10", "r11", "r12", "r13", "r14", "r15", "si",  "sp",  "ss",  "st"},
      true);
  return words;
}

const KeywordSet& Directives() {
  // Consulted first of the three sets, so a word here wins over the mnemonic and register sets.
  static const KeywordSet words(
      {"align",   "assume", "byte",    "code",       "comm",   "data",  "db",     "dd",     "df",
       "dq",      "dt",     "dup",     "dw",         "dword",  "else",  "end",    "endif",  "endm",
       "endp",    "ends",   "equ",     "extern",     "extrn",  "far",   "fword",  "global", "if",
       "ifdef",   "ifndef", "include", "includelib", "invoke", "label", "local",  "macro",  "model",
       "near",    "offset", "org",     "proc",       "proto",  "ptr",   "public", "qword",  "section",
       "segment", "short",  "sizeof",  "struc",      "struct", "tbyte", "times",  "type",   "word"},
      true);
  return words;
}

// MASM names may hold "@", "$", "?" and "." besides letters and digits.
constexpr bool IsAsmWordChar(unsigned char c) { return IsWordChar(c) || c == '@' || c == '$' || c == '?' || c == '.'; }

// Holds no state between lines: each line is scanned from its start on its own.
class AsmLine : LineCursor {
 public:
  using LineCursor::LineCursor;

  // Each Next consumes at least one byte, so the loop ends.
  void Run() {
    while (!AtEnd()) Next();
  }

 private:
  void Next() {
    const unsigned char c = At(pos_);
    if (IsBlank(c)) return Emit(SkipBlanks(line_, pos_), kSpace);
    // A ';' colours the rest of the line as a comment. A ';' inside quotes has already been
    // consumed by the string scan.
    if (c == ';') return Emit(line_.size(), kComment);
    if (c == '\'' || c == '"')
      return Emit(ScanQuoted(line_, pos_, static_cast<char>(c), false, false, false).end, kString);
    // ScanNumber's trailing SkipWord takes the radix suffix. For "4C00h" it reads the digit "4",
    // finds no fraction or exponent, and SkipWord takes "C00h", so the whole is one number. "0Dh"
    // and "21h" work the same way.
    if (IsDigit(c)) return Emit(ScanNumber(line_, pos_), kNumber);
    // Besides letters and '_', a word may begin with '.', '@' or '?', as in "@data". '$' may
    // appear only after the first byte.
    if (IsWordStart(c) || c == '.' || c == '@' || c == '?') {
      const std::size_t end = SkipWhile(line_, pos_ + 1, IsAsmWordChar);
      const std::string_view word = Slice(end);
      // Checked in this order, so a word in several sets takes the first. Any word with a leading
      // '.', such as ".model", is a directive. "start" in "start:" is an identifier, and its ':'
      // becomes a symbol.
      const int attribute = c == '.' || Directives().Contains(word) ? kDirective
                            : Mnemonics().Contains(word)            ? kReserved
                            : Registers().Contains(word)            ? kRegister
                                                                    : kIdentifier;
      return Emit(end, attribute);
    }
    // Any other byte, such as ',', ':' or '[', is a one-byte symbol.
    Emit(pos_ + 1, kSymbol);
  }
};

// The filter holds a description and a pattern separated by '|'. The sample covers directives, a
// string, numbers with an 'h' suffix, registers and a trailing comment.
constexpr HighlighterDescription kDescription{"TSynAsmSyn", "x86 assembly language", "x86 Assembly Files (*.asm)|*.asm",
                                              "; Sample program\n"
                                              ".model small\n"
                                              ".data\n"
                                              "message db 'Hello, world', 0Dh, 0Ah, '$'\n"
                                              ".code\n"
                                              "start:  mov ax, @data\n"
                                              "        mov ds, ax\n"
                                              "        lea dx, message    ; the text\n"
                                              "        mov ah, 09h\n"
                                              "        int 21h\n"
                                              "        mov ax, 4C00h\n"
                                              "        int 21h\n"
                                              "end start\n"};

}  // namespace

TSynAsmSyn::TSynAsmSyn()
    : SingleLanguageHighlighter(kDescription, AttributeLooks({"Comment", "Identifier", "Reserved word", "Register",
                                                              "Directive", "Number", "Space", "String", "Symbol"})) {}

// The incoming state is ignored and 0 is always returned, because comments end with the line and
// strings here never carry over.
HighlightState TSynAsmSyn::HighlightLine(std::string_view line, HighlightState,
                                         std::vector<HighlightToken>& tokens) const {
  AsmLine(line, tokens).Run();
  return 0;
}

}  // namespace quarn
