// The one regular-expression engine (Perl syntax over PCRE2, on bytes):
// compiled patterns, searches with group spans, find-all and replace.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "foundation/regex.h"

#include <pcre2.h>

namespace quarn {

namespace {

// The five bytes that "\s" stands for, written as PCRE2 escapes so TranslateBlankClasses can paste
// them into a class body or wrap them in brackets.
constexpr std::string_view kBlankSet = "\\x20\\t\\r\\n\\f";
// Every byte but the blank set, as class ranges.
constexpr std::string_view kNonBlankRanges = "\\x00-\\x08\\x0B\\x0E-\\x1F\\x21-\\xFF";

struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Maps each Regex flag bit onto its PCRE2 compile option; no UTF option is ever set, which keeps
// matching byte-wise.
std::uint32_t CompileOptions(unsigned flags) {
  std::uint32_t options = 0;
  if (flags & Regex::IgnoreCase) options |= PCRE2_CASELESS;
  if (flags & Regex::Lazy) options |= PCRE2_UNGREEDY;
  if (flags & Regex::DotAll) options |= PCRE2_DOTALL;
  if (flags & Regex::Multiline) options |= PCRE2_MULTILINE;
  return options;
}

// A default-constructed string_view has a null data pointer; substituting "" means pcre2 never
// receives null as pattern or subject, even at length zero.
PCRE2_SPTR Subject(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
}

std::string ErrorMessage(int errorCode) {
  PCRE2_UCHAR buffer[256];
  // A negative return from pcre2_get_error_message (an unknown code or a buffer too small) gives
  // the fixed fallback text instead.
  if (pcre2_get_error_message(errorCode, buffer, sizeof buffer) < 0) return "unknown error";
  return reinterpret_cast<const char*>(buffer);
}

// Runs call(options) and repeats it without the JIT when the JIT's stack
// runs out, so deep backtracking still gets an answer.
template <typename Call>
int WithJitFallback(std::uint32_t options, Call call) {
  const int result = call(options);
  return result == PCRE2_ERROR_JIT_STACKLIMIT ? call(options | PCRE2_NO_JIT) : result;
}

}  // namespace

bool RegexMatch::Matched(int group) const {
  // Unset groups keep PCRE2_UNSET as their start, and indexes outside the stored spans count as
  // unmatched rather than throwing from at().
  return group >= 0 && group < GroupCount() && Start(group) != PCRE2_UNSET;
}

int RegexMatch::Position(int group) const {
  // Group 0 starting at byte 0 gives 1, so 0 is free to mean unset, as in the 1-based text
  // helpers.
  return Matched(group) ? static_cast<int>(Start(group)) + 1 : 0;
}

std::string_view RegexMatch::Text(int group) const {
  return Matched(group) ? subject_.substr(Start(group), Length(group)) : std::string_view();
}

void Regex::CodeDeleter::operator()(pcre2_real_code_8* code) const { pcre2_code_free(code); }

Regex::Regex(std::string_view pattern, unsigned flags) {
  // The pattern is rewritten first so "\s" has this engine's fixed meaning; on a compile failure
  // code_ stays null and only errorText_ is filled.
  const std::string translated = TranslateBlankClasses(pattern);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_.reset(pcre2_compile(Subject(translated), translated.size(), CompileOptions(flags),
                            &errorCode, &errorOffset, nullptr));
  if (!code_) {
    errorText_ = ErrorMessage(errorCode);
    return;
  }
  // Without JIT support the interpreter serves every search.
  pcre2_jit_compile(code_.get(), PCRE2_JIT_COMPLETE);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::Run(std::string_view text, std::size_t offset,
                                     unsigned options) const {
  // An offset equal to the text size is still searched, so a pattern that can match empty is found
  // at the very end.
  if (!code_ || offset > text.size()) return std::nullopt;
  const MatchData data(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
  if (!data) return std::nullopt;
  const int result = WithJitFallback(options, [&](std::uint32_t runOptions) {
    return pcre2_match(code_.get(), Subject(text), text.size(), offset, runOptions, data.get(),
                       nullptr);
  });
  if (result <= 0) return std::nullopt;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  RegexMatch match;
  match.subject_ = text;
  const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
  // Match data sized from the pattern has a pair for every capture group, so GroupCount is the
  // group count plus one, unset groups included.
  for (std::uint32_t i = 0; i < pairs; ++i)
    match.spans_.emplace_back(ovector[2 * i], ovector[2 * i + 1]);
  return match;
}

std::optional<RegexMatch> Regex::Search(std::string_view text, std::size_t startOffset) const {
  return Run(text, startOffset, 0);
}

std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
  std::vector<RegexMatch> matches;
  std::size_t offset = 0;
  std::uint32_t options = 0;
  // Example with "a*" on "ba": the empty match at 0 forces an anchored non-empty retry at 0, which
  // fails, so offset steps to 1; "a" matches 1..2; an empty match at 2 follows, its retry fails
  // and offset 3 ends the loop with three matches.
  while (offset <= text.size()) {
    std::optional<RegexMatch> match = Run(text, offset, options);
    if (!match) {
      if (options == 0) break;
      // No non-empty match where the last empty one was: move one byte on.
      options = 0;
      ++offset;
      continue;
    }
    offset = match->End(0);
    // After an empty match the next run must start exactly there and be non-empty; without this
    // the same empty match would be found forever.
    options = match->Start(0) == match->End(0) ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    matches.push_back(std::move(*match));
  }
  return matches;
}

std::optional<std::string> Regex::Replace(std::string_view text, std::string_view replacement) const {
  if (!code_) return std::nullopt;
  // A first guess at the size; with PCRE2_SUBSTITUTE_OVERFLOW_LENGTH a full buffer makes pcre2
  // report the needed size through length, and the second attempt is sized from that.
  std::string output(text.size() + replacement.size() + 64, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    PCRE2_SIZE length = output.size();
    const int result = WithJitFallback(
        PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, [&](std::uint32_t options) {
          return pcre2_substitute(code_.get(), Subject(text), text.size(), 0, options, nullptr,
                                  nullptr, Subject(replacement), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        });
    if (result >= 0) {
      output.resize(length);
      return output;
    }
    // Any other error, such as a malformed replacement, gives nothing.
    if (result != PCRE2_ERROR_NOMEMORY) return std::nullopt;
    output.resize(length);  // the size the whole result needs
  }
  return std::nullopt;
}

std::string TranslateBlankClasses(std::string_view pattern) {
  std::string translated;
  translated.reserve(pattern.size());
  // Whether the scan is inside a bracket class decides the expansion: "\s+" becomes the bracketed
  // blank set then "+", while "[\s,]" gets the bare set spliced in before ",".
  bool inClass = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char ch = pattern[i];
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (ch == '\\' && next == 'Q') {  // quoted text runs to \E unchanged
      const std::size_t quoteEnd = pattern.find("\\E", i + 2);
      // Without a closing \E the rest of the pattern is copied as quoted text.
      const std::size_t stop = quoteEnd == std::string_view::npos ? pattern.size() : quoteEnd + 2;
      translated.append(pattern.substr(i, stop - i));
      i = stop - 1;
    } else if (ch == '\\' && next == 's') {
      translated += inClass ? std::string(kBlankSet) : "[" + std::string(kBlankSet) + "]";
      ++i;
    } else if (ch == '\\' && next == 'S') {
      // Inside a class the complement cannot be a nested negated class, so explicit ranges for
      // every non-blank byte are inserted instead.
      translated += inClass ? std::string(kNonBlankRanges) : "[^" + std::string(kBlankSet) + "]";
      ++i;
    } else if (ch == '\\' && i + 1 < pattern.size()) {
      translated.append(pattern.substr(i, 2));
      ++i;
    } else if (inClass && ch == '[' && next == ':' && pattern.find(":]", i + 2) != std::string_view::npos) {
      const std::size_t stop = pattern.find(":]", i + 2) + 2;
      translated.append(pattern.substr(i, stop - i));
      i = stop - 1;
    } else if (!inClass && ch == '[') {
      // A "]" right after "[" or "[^" is a member, not the end of the class.
      std::size_t stop = i + 1;
      if (stop < pattern.size() && pattern[stop] == '^') ++stop;
      if (stop < pattern.size() && pattern[stop] == ']') ++stop;
      translated.append(pattern.substr(i, stop - i));
      i = stop - 1;
      inClass = true;
    } else {
      if (ch == ']') inClass = false;
      translated += ch;
    }
  }
  return translated;
}

}  // namespace quarn
