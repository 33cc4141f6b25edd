/*
 * Renders a list of typed items under a format such as "(1X,3F8.2)" into text records. Parser
 * reduces the format to one compact string and builds a tree of Nodes, where a group holds its own
 * children. Writer walks that tree, taking the next item at each data node and keeping the column,
 * scale factor and current record between steps. format_records runs the tree again from the
 * reversion point while items remain. A syntax error or an item of the wrong type gives no value
 * instead of partial records.
 */
#include "console/format.hpp"

#include <cctype>
#include <cmath>
#include <memory>

#include "console/edit.hpp"

namespace norvante {

namespace {

// ---------------------------------------------------------------- parsing

struct Node {
  enum class Kind { Literal, Skip, TabTo, TabLeft, Slash, Colon, Scale, Data, Group };
  Kind kind = Kind::Literal;
  int repeat = 1;
  std::string text;      // Literal
  int n = 0;             // Skip, TabTo, TabLeft, Scale
  char code = 0;         // Data: A, I, F, E, D, G
  int w = -1, d = -1, e = 0;  // Data: width (-1 none), decimals, exponent digits
  std::vector<Node> children;  // Group
};

class Parser {
 public:
  explicit Parser(std::string_view format) {
    // Blanks outside literals carry no meaning.
    char quote = 0;
    // Literals keep their case and blanks, and the other kind of quote does not end them: "1x, 'a
    // b'" becomes "1X,'a b'".
    for (char c : format) {
      if (quote != 0) {
        text_ += c;
        if (c == quote) quote = 0;  // a doubled quote reopens at once
      } else if (c == '\'' || c == '"') {
        quote = c;
        text_ += c;
      } else if (c != ' ' && c != '\t') {
        text_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
    }
  }

  bool parse(std::vector<Node>& out) {
    if (!eat('(')) return false;
    if (!parse_list(out)) return false;
    return pos_ == text_.size();
  }

 private:
  bool eat(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  // Empty when no digit stands here, but also when the value passes 100000, a limit that keeps it
  // well inside the range of int.
  std::optional<int> number() {
    std::size_t start = pos_;
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_] - '0');
      if (value > 100000) return std::nullopt;
      ++pos_;
    }
    if (pos_ == start) return std::nullopt;
    return static_cast<int>(value);
  }

  bool literal(Node& node) {
    const char quote = text_[pos_++];
    node.kind = Node::Kind::Literal;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == quote) {
        if (peek() == quote) {  // doubled quote stands for one
          node.text += quote;
          ++pos_;
          continue;
        }
        return true;
      }
      node.text += c;
    }
    return false;  // unterminated
  }

  // Reads what follows the letter: "E12.4E3" gives w 12, d 4 and e 3. A may go without a width,
  // which leaves w at -1 and shows the text at its own length; F, E and G need both width and
  // decimals.
  bool data(Node& node, char code) {
    node.kind = Node::Kind::Data;
    node.code = code == 'D' ? 'E' : code;
    if (auto w = number()) node.w = *w;
    if (code == 'A') return node.w != 0;
    if (node.w <= 0) return false;  // numbers need a width
    if (eat('.')) {
      auto d = number();
      if (!d) return false;
      node.d = *d;
    }
    if (code == 'I') {
      if (node.d < 0) node.d = 0;  // Iw.m: minimum digits
      return true;
    }
    if (node.d < 0) return false;
    if ((code == 'E' || code == 'G') && eat('E')) {
      auto e = number();
      if (!e || *e == 0) return false;
      node.e = *e;
    }
    return true;
  }

  // Reads descriptors up to and including the bracket that closes this list, calling itself for a
  // nested group. Commas between descriptors are optional, so "1X2X" reads the same as "1X,2X".
  bool parse_list(std::vector<Node>& out) {
    while (true) {
      while (eat(',')) {
      }
      if (eat(')')) return true;
      if (pos_ >= text_.size()) return false;
      Node node;
      bool negative = false;
      if (peek() == '-' || peek() == '+') {
        negative = peek() == '-';
        ++pos_;
      }
      const auto count = number();
      const char c = peek();
      if (c == '\0') return false;
      ++pos_;
      if (negative && c != 'P') return false;  // only a scale factor is signed
      switch (c) {
        case 'P':
          if (!count) return false;
          node.kind = Node::Kind::Scale;
          node.n = negative ? -*count : *count;
          break;
        case '(':
          node.kind = Node::Kind::Group;
          node.repeat = count.value_or(1);
          if (!parse_list(node.children)) return false;
          break;
        case 'X':
          node.kind = Node::Kind::Skip;
          node.n = count.value_or(1);
          break;
        case '/':
          node.kind = Node::Kind::Slash;
          node.repeat = count.value_or(1);
          break;
        case ':':
          if (count) return false;
          node.kind = Node::Kind::Colon;
          break;
        case '\'':
        case '"':
          --pos_;
          node.repeat = count.value_or(1);
          if (!literal(node)) return false;
          break;
        case 'T': {
          if (count) return false;
          Node::Kind kind = Node::Kind::TabTo;
          bool right = false;
          if (eat('L')) kind = Node::Kind::TabLeft;
          else if (eat('R')) right = true;
          auto n = number();
          if (!n) return false;
          node.kind = right ? Node::Kind::Skip : kind;
          node.n = *n;
          // Columns count from 1 here and from 0 in Writer, where T0 would turn into a huge
          // unsigned column.
          if (kind == Node::Kind::TabTo && !right && *n < 1) return false;
          break;
        }
        case 'A':
        case 'I':
        case 'F':
        case 'E':
        case 'D':
        case 'G':
          node.repeat = count.value_or(1);
          if (!data(node, c)) return false;
          break;
        default:
          return false;
      }
      if (node.repeat < 1) return false;
      out.push_back(std::move(node));
    }
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// -------------------------------------------------------------- execution

class Writer {
 public:
  explicit Writer(const std::vector<FormatItem>& items) : items_(items) {}

  enum class Flow { Go, Done, Bad };

  // Done or Bad leaves all enclosing groups at once, since step returns the inner result
  // unchanged. `first` lets a later pass start in the middle of the list.
  Flow run(const std::vector<Node>& nodes, std::size_t first = 0) {
    for (std::size_t i = first; i < nodes.size(); ++i) {
      const Node& node = nodes[i];
      for (int r = 0; r < node.repeat; ++r) {
        const Flow flow = step(node);
        if (flow != Flow::Go) return flow;
      }
    }
    return Flow::Go;
  }

  bool items_left() const { return next_ < items_.size(); }
  std::size_t used() const { return next_; }

  // The scale factor is not reset, so a P descriptor stays in force in later records until another
  // replaces it.
  void end_record() {
    records_.push_back(record_);
    record_.clear();
    column_ = 0;
  }

  std::vector<std::string> take() { return std::move(records_); }

 private:
  Flow step(const Node& node) {
    switch (node.kind) {
      case Node::Kind::Literal: put(node.text); return Flow::Go;
      // Moves only shift the column; put() adds the blanks, so a skip at the end of a record
      // leaves no trailing blanks.
      case Node::Kind::Skip: column_ += static_cast<std::size_t>(node.n); return Flow::Go;
      case Node::Kind::TabTo: column_ = static_cast<std::size_t>(node.n - 1); return Flow::Go;
      case Node::Kind::TabLeft:
        column_ = column_ > static_cast<std::size_t>(node.n) ? column_ - static_cast<std::size_t>(node.n) : 0;
        return Flow::Go;
      case Node::Kind::Slash: end_record(); return Flow::Go;
      case Node::Kind::Colon: return items_left() ? Flow::Go : Flow::Done;
      case Node::Kind::Scale: scale_ = node.n; return Flow::Go;
      case Node::Kind::Group: return run(node.children);
      case Node::Kind::Data:
        // With no item left the format ends here, after the literals before this point have been
        // written.
        if (!items_left()) return Flow::Done;
        return edit(node, items_[next_++]) ? Flow::Go : Flow::Bad;
    }
    return Flow::Bad;
  }

  bool edit(const Node& node, const FormatItem& item) {
    if (node.code == 'A') {
      const std::string* text = item.text();
      if (text == nullptr) return false;
      put(node.w < 0 ? *text : edit_A(*text, node.w));
      return true;
    }
    if (node.code == 'I') {
      const long long* value = item.integer();
      if (value == nullptr) return false;
      put(edit_I(*value, node.w, node.d));
      return true;
    }
    double value = 0;
    if (const double* real = item.real()) value = *real;
    else if (const long long* integer = item.integer()) value = static_cast<double>(*integer);
    else return false;
    put(edit_real(node, value));
    return true;
  }

  std::string edit_real(const Node& node, double value) const {
    // The scale factor multiplies the value under F, so 1P with F8.2 shows 2.5 as 25.00; under E
    // it only moves the point and adjusts the exponent.
    if (node.code == 'F') return edit_F(value * std::pow(10.0, scale_), node.w, node.d);
    if (node.code == 'E') return edit_E(value, node.w, node.d, node.e, scale_);
    // G: fixed-point when the magnitude suits d significant digits, else E.
    const double magnitude = std::fabs(value);
    // The fixed form leaves the columns of the exponent blank, so that it lines up with the E
    // form. Under G12.4, 3.14159 has one digit before the point, so it is edited as F8.3, "3.142"
    // after three blanks, and four blanks follow.
    const int trailer = node.e > 0 ? node.e + 2 : 4;
    if (magnitude == 0.0 || (magnitude >= 0.1 && magnitude < std::pow(10.0, node.d))) {
      int digits_before = magnitude == 0.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
      digits_before = std::max(digits_before, 0);
      return edit_F(value, node.w - trailer, std::max(node.d - digits_before, 0)) + blanks(trailer);
    }
    return edit_E(value, node.w, node.d, node.e, scale_);
  }

  // Writes over what a tab has moved back onto: with "ABCDEF" and column 2, "xy" gives "ABxyEF".
  // The padding must come first, as replace throws when the column lies past the end.
  void put(const std::string& text) {
    if (record_.size() < column_) record_.resize(column_, ' ');
    record_.replace(column_, std::min(text.size(), record_.size() - column_), text);
    column_ += text.size();
  }

  const std::vector<FormatItem>& items_;
  std::size_t next_ = 0;
  int scale_ = 0;
  std::string record_;
  std::size_t column_ = 0;
  std::vector<std::string> records_;
};

// Where the format resumes when the items outlast it: its last top-level group.
std::size_t reversion_point(const std::vector<Node>& nodes) {
  for (std::size_t i = nodes.size(); i > 0; --i)
    if (nodes[i - 1].kind == Node::Kind::Group) return i - 1;
  // Without a group the whole format starts again.
  return 0;
}

}  // namespace

bool valid_format(std::string_view format) {
  std::vector<Node> nodes;
  return Parser(format).parse(nodes);
}

std::optional<std::vector<std::string>> format_records(std::string_view format,
                                                       const std::vector<FormatItem>& items) {
  std::vector<Node> nodes;
  if (!Parser(format).parse(nodes)) return std::nullopt;
  Writer writer(items);
  Writer::Flow flow = writer.run(nodes);
  const std::size_t resume = reversion_point(nodes);
  // Each further pass starts a new record: three reals under "(2F8.2)" give two records, the
  // second ending when the items run out.
  while (flow == Writer::Flow::Go && writer.items_left()) {
    const std::size_t before = writer.used();
    writer.end_record();
    flow = writer.run(nodes, resume);
    // Without this check, items left under a format like "(1X)" would keep the loop running
    // forever.
    if (writer.used() == before) return std::nullopt;  // format takes no items
  }
  if (flow == Writer::Flow::Bad) return std::nullopt;
  // The record in progress is still open here, even when empty, so a result holds at least one
  // record.
  writer.end_record();
  return writer.take();
}

}  // namespace norvante
