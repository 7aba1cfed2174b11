#pragma once
// One visitor made of several lambdas, one for each alternative of a
// std::variant: std::visit(Overloaded{[](const A&) {...}, [](const B&) {...}}, v).

namespace vendaro {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

}  // namespace vendaro
