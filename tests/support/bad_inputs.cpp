#include "support/bad_inputs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace akari::testing {

std::string BadInput::path(const std::string& source_dir) const {
  return source_dir + "/tests/app/bad_input/" + file;
}

std::string BadInput::detected_error() const {
  if (detected == "same") return puzzle_error;
  if (detected == "grid") return "";
  return detected;
}

std::vector<BadInput> bad_inputs(const std::string& source_dir) {
  std::vector<BadInput> rows;
  std::ifstream table(source_dir + "/tests/puzzle/bad_inputs.tsv");
  bool header = true;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {  // the column names
      header = false;
      continue;
    }
    std::istringstream fields(line);
    BadInput row;
    std::string status;
    std::getline(fields, row.file, '\t');
    std::getline(fields, status, '\t');
    std::getline(fields, row.puzzle_error, '\t');
    std::getline(fields, row.detected, '\t');
    row.akari_status = status.empty() ? -1 : std::atoi(status.c_str());
    rows.push_back(row);
  }
  return rows;
}

std::string catalogue_fault(const std::string& source_dir) {
  const std::vector<BadInput> rows = bad_inputs(source_dir);
  std::vector<std::string> listed, present;
  for (const BadInput& row : rows) {
    if (row.akari_status < 0 || row.puzzle_error.empty() || row.detected.empty())
      return "the row of " + row.file + " is not whole";
    listed.push_back(row.file);
  }
  for (const auto& entry : std::filesystem::directory_iterator(source_dir + "/tests/app/bad_input"))
    present.push_back(entry.path().filename().string());
  std::sort(listed.begin(), listed.end());
  std::sort(present.begin(), present.end());
  if (listed != present) return "the catalogue and tests/app/bad_input/ name other files";
  return "";
}

std::string test_name(const BadInput& input) {
  std::string name = input.file.substr(0, input.file.rfind('.'));
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace akari::testing
