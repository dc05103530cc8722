#pragma once

#include <exception>
#include <new>
#include <string>

// Root of the layer's exceptions. Every failure of a layer service surfaces as
// one of these; no std:: exception leaks through the layer.
class IException : public std::exception {
  public:
    IException(std::string text, std::string location = {})
        : text_(std::move(text)), location_(std::move(location)) {}
    const char* what() const noexcept override { return text_.c_str(); }
    const std::string& text() const { return text_; }
    const std::string& location() const { return location_; }

  private:
    std::string text_;
    std::string location_;
};

// A state test failed (a stream transfer, a request the object cannot serve).
class IInvalidRequest : public IException {
    using IException::IException;
};

// A file, profile or device could not be read or written.
class IAccessError : public IException {
    using IException::IException;
};

// Collection exceptions.
class IPositionInvalidException : public IException {
  public:
    IPositionInvalidException(std::string location = {})
        : IException("position is not valid", std::move(location)) {}
};

class ICursorInvalidException : public IException {
  public:
    ICursorInvalidException(std::string location = {})
        : IException("cursor is not valid", std::move(location)) {}
};

class IIdenticalCollectionException : public IException {
  public:
    IIdenticalCollectionException(std::string location = {})
        : IException("collection is identical", std::move(location)) {}
};

class IOutOfCollectionMemory : public IException {
  public:
    IOutOfCollectionMemory(std::string location = {})
        : IException("out of collection memory", std::move(location)) {}
};

// Raises the exception being handled as the layer's: exhausted memory as
// IOutOfCollectionMemory, any other standard exception (a length a container
// refuses, say) as IInvalidRequest with `location`; the layer's own as it is.
// For a handler of std::exception, such as a constructor's function-try-block.
[[noreturn]] inline void IRaiseAsLayerException(const char* location) {
    try {
        throw;
    } catch (const IException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw IOutOfCollectionMemory(location);
    } catch (const std::exception& e) {
        throw IInvalidRequest(e.what(), location);
    }
}

// Runs `work` so that whatever goes wrong in it surfaces as the layer's
// exception. The file readers and writers run inside it, so their callers
// need to catch IException only.
template <class F>
decltype(auto) IAsLayerException(const char* location, F&& work) {
    try {
        return work();
    } catch (const std::exception&) {
        IRaiseAsLayerException(location);
    }
}
