#pragma once

#include <string>
#include <utility>
#include <variant>

namespace corvane {

// What went wrong, in the categories the user-facing messages are worded after.
enum class ErrorKind {
    NotFound,        // a tag or a file that is not there
    InvalidArgument, // a value that cannot be taken apart as expected
    Overflow,        // a number that does not fit its type
    OutOfRange,      // a value that means nothing where it points (a position off its grid)
    Io,              // the file system refused
    Invalid,         // input refused by a check
    Timeout,         // a bounded wait ran out
};

struct Error {
    ErrorKind kind;
    std::string message;
};

// A value or the error that prevented it.
template <class T> class Result {
  public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(data_); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(data_); }
    T& value() & { return std::get<T>(data_); }
    T&& value() && { return std::get<T>(std::move(data_)); }
    const Error& error() const { return std::get<Error>(data_); }

  private:
    std::variant<T, Error> data_;
};

// Success or the error of an operation without a value.
class Status {
  public:
    Status() = default;
    Status(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

  private:
    Error error_{ErrorKind::Io, {}};
    bool failed_ = false;
};

} // namespace corvane
