#pragma once
// A text the person reads, named rather than formatted: the place it is shown
// (its context), its Russian source text with %1, %2 … where its arguments
// go, the translator's note that tells apart one source shown in two places,
// and the arguments. The core and the window models hand messages on; the Qt
// layer words them in the person's language, where a translation may put the
// arguments in another order. An argument is a number, a text shown as
// written (a path, a quote of the person's file, a reason the system gave:
// never translated), or a message of its own, worded in turn.

#include <string>
#include <string_view>
#include <vector>

namespace vendaro {

struct Message;

struct MessageArg {
    enum class Kind { number, asWritten, message };
    Kind kind = Kind::asWritten;
    long long number = 0;
    std::string text;
    std::vector<Message> message;  // one, with Kind::message

    friend bool operator==(const MessageArg&, const MessageArg&) = default;
};

struct Message {
    // String literals, marked where they are written (VENDARO_TR_IN).
    std::string_view context;
    std::string_view source;
    std::string_view disambiguation;
    std::vector<MessageArg> args;

    bool empty() const { return source.empty(); }
    Message& arg(long long number) {
        args.push_back({MessageArg::Kind::number, number, {}, {}});
        return *this;
    }
    Message& arg(std::string asWritten) {
        args.push_back({MessageArg::Kind::asWritten, 0, std::move(asWritten), {}});
        return *this;
    }
    Message& arg(const char* asWritten) { return arg(std::string(asWritten)); }
    Message& arg(Message inner) {
        args.push_back({MessageArg::Kind::message, 0, {}, {std::move(inner)}});
        return *this;
    }

    friend bool operator==(const Message&, const Message&) = default;
};

// The message in the program's own language: its source with each %n
// replaced by its n-th argument, as Qt's QString::arg puts them (%1 … %9).
inline std::string RussianText(const Message& m) {
    std::string out;
    const std::string_view s = m.source;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t n = i + 1 < s.size() && s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9'
                                  ? static_cast<std::size_t>(s[i + 1] - '1')
                                  : m.args.size();
        if (n >= m.args.size()) {
            out += s[i];
            continue;
        }
        const MessageArg& a = m.args[n];
        out += a.kind == MessageArg::Kind::number    ? std::to_string(a.number)
               : a.kind == MessageArg::Kind::message ? RussianText(a.message.front())
                                                     : a.text;
        ++i;
    }
    return out;
}

}  // namespace vendaro
