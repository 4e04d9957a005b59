#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace platform {

// Base of the layer's failures: a class name, an error number, a message and the call stack
// as it stood where the exception was created.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(std::string message = {}, std::int64_t errorNumber = 0);

    // The full name of the dynamic class, readable (demangled).
    virtual std::string ClassName() const;
    std::int64_t ErrorNumber() const noexcept { return errorNumber_; }
    const std::string& Message() const noexcept { return message_; }
    const std::vector<std::string>& Stack() const noexcept { return stack_; }

    const char* what() const noexcept override { return message_.c_str(); }

protected:
    // For exceptions whose stack is known otherwise, or not at all.
    RuntimeException(std::string message, std::int64_t errorNumber, std::vector<std::string> stack);

private:
    std::string message_;
    std::int64_t errorNumber_;
    std::vector<std::string> stack_;
};

} // namespace platform
