#pragma once
// The CSV reader of the text tables: fields separated by ',', quoted with '"' (a doubled quote
// inside quotes is one quote), rows ending at LF, CR or CR LF. Reads through one fixed buffer
// and one growing field string, so nothing is allocated per character.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

class CsvReader {
 public:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, RowDone, Exhausted };
  enum class Result { Field, RowEnd, InputEnd };

  static constexpr size_t kBufferSize = 131072;

  // Throws std::runtime_error("Something is wrong with input stream") when `in` is not good.
  explicit CsvReader(std::istream& in);

  // One step: a field (its text in Field()), the end of a row, or the end of the input.
  Result Read();
  const std::string& Field() const { return field_; }

 private:
  // The next byte without taking it; -1 at the end of the input.
  int Peek();
  void Take() { ++pos_; }
  // After a CR: an LF right behind it belongs to the same row end.
  void PairCrLf();

  const char quote_ = '"';
  const char delimiter_ = ',';
  std::istream& in_;
  State state_ = State::FieldStart;
  std::string field_;
  std::vector<char> buffer_;
  size_t pos_ = kBufferSize;
  size_t valid_ = kBufferSize;
  size_t consumedBefore_ = 0;
  bool inputEnded_ = false;
};

// Walks the rows of a reader. The end iterator has row number -1 and no cells; a last row
// without a line end still comes out (row number -1, cells present).
class CsvRowIterator {
 public:
  CsvRowIterator() : reader_(nullptr), row_(-1) {}
  explicit CsvRowIterator(CsvReader& reader);

  const std::vector<std::string>& operator*() const { return cells_; }
  const std::vector<std::string>* operator->() const { return &cells_; }
  CsvRowIterator& operator++();
  int Row() const { return row_; }

  bool operator==(const CsvRowIterator& other) const {
    return row_ == other.row_ && cells_.size() == other.cells_.size();
  }

 private:
  void ReadRow();

  std::vector<std::string> cells_;
  CsvReader* reader_;
  int row_;
};
