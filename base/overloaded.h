#pragma once
// One visitor made of several lambdas, one for each alternative of a
// std::variant: std::visit(Overloaded{[](const A&) {...}, [](const B&) {...}}, v).

namespace vendaro {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Clang 14 deduces no aggregate's template arguments by itself.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace vendaro
