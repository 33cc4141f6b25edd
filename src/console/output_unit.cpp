#include "console/output_unit.hpp"

namespace norvante {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

OutputUnit::Kind OutputUnit::kind_of(std::string_view destination) {
  const std::string_view name = trim(destination);
  if (name == "nul") return Kind::Null;
  if (name == "prn") return Kind::Printer;
  return Kind::File;
}

bool OutputUnit::open(std::string_view destination) {
  close();
  switch (kind_of(destination)) {
    case Kind::Null:
      kind_ = Kind::Null;
      return true;
    case Kind::File:
      file_.open(std::string(trim(destination)), std::ios::out | std::ios::trunc);
      if (!file_) return false;
      kind_ = Kind::File;
      return true;
    default:
      // The printer is reached through the output-device menu.
      return false;
  }
}

void OutputUnit::close() {
  if (file_.is_open()) file_.close();
  kind_ = Kind::Closed;
}

void OutputUnit::write(std::string_view record) {
  if (kind_ == Kind::File) {
    file_ << record << '\n';
  }
  // The null device takes every record and keeps none.
}

}  // namespace norvante
