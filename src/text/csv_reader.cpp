/*
 * Splits a byte stream into CSV fields and rows with a small state machine. Read takes bytes
 * through Peek and Take and reports one event per call, keeping its state between calls;
 * CsvRowIterator gathers these events into one row of cells. The stream must outlive the reader,
 * and the reader its iterators.
 */
#include "text/csv_reader.h"

#include <stdexcept>

CsvReader::CsvReader(std::istream& in) : in_(in), buffer_(kBufferSize) {
  if (!in_.good()) throw std::runtime_error("Something is wrong with input stream");
  field_.reserve(1024);
}

int CsvReader::Peek() {
  if (pos_ >= valid_) {
    if (inputEnded_) return -1;
    consumedBefore_ += valid_;
    pos_ = 0;
    in_.read(buffer_.data(), static_cast<std::streamsize>(kBufferSize));
    // The end is tested before the failure: a short last read sets both flags, yet its gcount
    // bytes must still be handed out.
    if (in_.eof()) {
      inputEnded_ = true;
      valid_ = static_cast<size_t>(in_.gcount());
      if (valid_ == 0) return -1;
    } else if (!in_) {
      throw std::runtime_error("Error reading input stream");
    }
  }
  // Through unsigned char, byte 0xFF comes out as 255 and not as the end mark -1.
  return static_cast<unsigned char>(buffer_[pos_]);
}

void CsvReader::PairCrLf() {
  // Peek may refill the buffer here, so a CR LF split between two blocks still pairs.
  if (Peek() == '\n') Take();
}

CsvReader::Result CsvReader::Read() {
  if (state_ == State::Exhausted) return Result::InputEnd;
  field_.clear();
  for (;;) {
    int c = Peek();
    if (c < 0) {
      state_ = State::Exhausted;
      return field_.empty() ? Result::InputEnd : Result::Field;
    }
    const bool lineEnd = c == '\n' || c == '\r';
    switch (state_) {
      case State::FieldStart:
        Take();
        if (lineEnd) {
          if (c == '\r') PairCrLf();
          return Result::RowEnd;  // an empty last field before a line end is not reported
        }
        if (c == quote_) {
          state_ = State::Quoted;
        } else if (c == delimiter_) {
          return Result::Field;
        } else {
          state_ = State::Unquoted;
          field_.push_back(static_cast<char>(c));
        }
        break;
      case State::Unquoted:
        Take();
        if (lineEnd) {
          if (c == '\r') PairCrLf();
          // This line end closes a field and a row, but a call reports one event; RowDone makes
          // the next call return RowEnd without taking a byte.
          state_ = State::RowDone;
          return Result::Field;
        }
        if (c == delimiter_) {
          state_ = State::FieldStart;
          return Result::Field;
        }
        field_.push_back(static_cast<char>(c));
        break;
      case State::Quoted:
        Take();
        if (c == quote_)
          state_ = State::QuoteInQuoted;
        else
          field_.push_back(static_cast<char>(c));
        break;
      case State::QuoteInQuoted:
        Take();
        if (lineEnd) {
          if (c == '\r') PairCrLf();
          state_ = State::RowDone;
          return Result::Field;
        }
        if (c == quote_) {
          state_ = State::Quoted;
          field_.push_back(quote_);
        } else if (c == delimiter_) {
          state_ = State::FieldStart;
          return Result::Field;
        } else {
          // Text behind a closing quote joins the field: "ab"c gives abc.
          state_ = State::Unquoted;
          field_.push_back(static_cast<char>(c));
        }
        break;
      case State::RowDone:
        state_ = State::FieldStart;
        return Result::RowEnd;
      case State::Exhausted:
        return Result::InputEnd;
    }
  }
}

CsvRowIterator::CsvRowIterator(CsvReader& reader) : reader_(&reader), row_(0) {
  cells_.reserve(50);
  ReadRow();
}

CsvRowIterator& CsvRowIterator::operator++() {
  ReadRow();
  return *this;
}

void CsvRowIterator::ReadRow() {
  // Cells of the previous row are overwritten to reuse their storage; the resize at the end cuts
  // off what is left over.
  size_t n = 0;
  if (!reader_) {
    cells_.clear();
    row_ = -1;
    return;
  }
  for (;;) {
    switch (reader_->Read()) {
      case CsvReader::Result::Field:
        if (n < cells_.size())
          cells_[n] = reader_->Field();
        else
          cells_.push_back(reader_->Field());
        ++n;
        break;
      case CsvReader::Result::RowEnd:
        cells_.resize(n);
        ++row_;
        return;
      case CsvReader::Result::InputEnd:
        cells_.resize(n);
        // Cells may be present here. The next step finds none, and the iterator then equals the
        // end iterator.
        row_ = -1;
        return;
    }
  }
}
