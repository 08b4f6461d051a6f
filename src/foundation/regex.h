// The one regular-expression engine (Perl syntax over PCRE2, on bytes):
// compiled patterns, searches with group spans, find-all and replace.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct pcre2_real_code_8;

namespace quarn {

// One match: the spans of group 0 (the whole match) and of every capture
// group. Texts are views into the searched text, which must outlive them.
class RegexMatch {
 public:
  int GroupCount() const { return static_cast<int>(spans_.size()); }
  bool Matched(int group) const;
  // 0-based byte offsets; End is one past the last byte.
  std::size_t Start(int group) const { return spans_.at(static_cast<std::size_t>(group)).first; }
  std::size_t End(int group) const { return spans_.at(static_cast<std::size_t>(group)).second; }
  std::size_t Length(int group) const { return Matched(group) ? End(group) - Start(group) : 0; }
  // 1-based position of the group's first byte; 0 when the group is unset.
  int Position(int group) const;
  // The group's text; empty when the group is unset.
  std::string_view Text(int group) const;

 private:
  friend class Regex;
  std::string_view subject_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;  // npos pairs for unset groups
};

// A compiled pattern. "\s" means exactly blank, tab, CR, LF and form feed
// (not vertical tab) and "\S" its complement, inside and outside classes.
// No UTF mode: "." and classes match single bytes. A pattern that does not
// compile leaves the object invalid with the reason in ErrorText(); an
// invalid pattern finds nothing. Searches may run on several threads.
class Regex {
 public:
  enum Flags : unsigned {
    None = 0,
    IgnoreCase = 1,
    Lazy = 2,       // every quantifier lazy unless marked greedy with "?"
    DotAll = 4,     // "." matches line breaks too
    Multiline = 8,  // "^" and "$" match at line breaks
  };

  explicit Regex(std::string_view pattern, unsigned flags = None);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool IsValid() const { return code_ != nullptr; }
  const std::string& ErrorText() const { return errorText_; }

  // The first match starting at or after startOffset (0-based).
  std::optional<RegexMatch> Search(std::string_view text, std::size_t startOffset = 0) const;
  // Every non-overlapping match from the start; an empty match is followed
  // by a search one byte further on.
  std::vector<RegexMatch> FindAll(std::string_view text) const;
  // text with every match replaced by replacement, in which $n or ${n}
  // stands for group n and $$ for "$"; nothing when the replacement is
  // malformed or the pattern invalid.
  std::optional<std::string> Replace(std::string_view text, std::string_view replacement) const;

 private:
  struct CodeDeleter {
    void operator()(pcre2_real_code_8* code) const;
  };

  std::optional<RegexMatch> Run(std::string_view text, std::size_t offset, unsigned options) const;

  std::unique_ptr<pcre2_real_code_8, CodeDeleter> code_;
  std::string errorText_;
};

// The pattern with "\s" and "\S" spelt out as the blank set above; escaped
// backslashes, \Q...\E quoting and POSIX classes such as [:alpha:] are
// respected.
std::string TranslateBlankClasses(std::string_view pattern);

}  // namespace quarn
