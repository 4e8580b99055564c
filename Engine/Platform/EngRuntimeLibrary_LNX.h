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
    // True when the library opened and every call asked for was found.
    bool AllFound() const { return handle_ && !missing_; }

private:
    void* FindSymbol(const char* name);
    void* handle_;
    const char* what_;
    bool missing_ = false;
};
