/*
 * Reads the service directory document into the settings. DirectoryValue cuts one value out of the
 * text after its key. ApplyServiceDirectory resets the account address and both switches, then
 * overrides them from the document.
 */
#include "online/service_directory.h"

namespace corvane {

std::optional<std::string> DirectoryValue(std::string_view document, std::string_view key) {
  const std::size_t at = document.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  // One character after the key is skipped as its separator, and only the first occurrence of the
  // key counts; with "AccPath=x#y" the value is "x".
  const std::size_t start = at + key.size() + 1;
  if (start > document.size()) return std::string();
  std::string_view value = document.substr(start);
  value = value.substr(0, value.find('#'));
  return std::string(value);
}

void ApplyServiceDirectory(const std::optional<std::string>& document, Settings& settings) {
  settings.AccountAddress = kDefaultAccountAddress;
  settings.TopTenAvailable = true;
  settings.ChatAvailable = true;
  if (!document) return;
  settings.ChatAvailable = document->find("CTGamesPause") == std::string::npos;
  if (document->find("WTGamesPause") != std::string::npos) {
    settings.TopTenAvailable = false;
  } else if (auto records = DirectoryValue(*document, "WTGamesPatt"); records && !records->empty()) {
    settings.TopTenAddress = *records;
  }
  // An absent or empty value keeps the address already stored.
  if (auto stat = DirectoryValue(*document, "StatPath"); stat && !stat->empty()) settings.StatAddress = *stat;
  if (auto account = DirectoryValue(*document, "AccPath"); account && !account->empty()) {
    settings.AccountAddress = *account;
  }
}

}  // namespace corvane
