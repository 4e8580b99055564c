// A shared library opened at run time, on its first use, with its calls found
// by name: for large libraries most runs never need, so that a start does not
// load them. Failures are logged under the library's description.
#pragma once
class EngRuntimeLibrary {
public:
    // Opens the library (its own symbols kept to itself); it stays open for
    // the rest of the run.
    EngRuntimeLibrary(const char* file, const char* what);
    bool IsOpen() const { return handle_ != nullptr; }
    // Sets call to the library's function of this name.
    template <class Call>
    void Find(Call& call, const char* name) {
        call = reinterpret_cast<Call>(FindSymbol(name));
    }
    // The library's function of this name; null when it or the library is
    // missing.
    void* Symbol(const char* name) { return FindSymbol(name); }
    // True when the library opened and every call asked for was found.
    bool AllFound() const { return handle_ && !missing_; }

private:
    void* FindSymbol(const char* name);
    void* handle_;
    const char* what_;
    bool missing_ = false;
};

// A call through a function found at run time: nothing (null, 0, false)
// when it was not found.
template <class Call, class... Args>
auto EngRuntimeForward(Call call, Args... args) -> decltype(call(args...)) {
    if (!call) return decltype(call(args...))();
    return call(args...);
}

// The body of a function the program calls by its library's own name: the
// library's function of that name, found by `symbol` on the first call,
// called with the same arguments.
#define ENG_RUNTIME_FORWARD(symbol, name, ...)                                    \
    static const auto call = reinterpret_cast<decltype(&name)>(symbol(#name)); \
    return EngRuntimeForward(call, ##__VA_ARGS__)
