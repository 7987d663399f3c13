#pragma once
// Objects that serve interfaces without being counted: an interface pointer
// never frees them, their owner does. Interfaces are abstract classes, and
// "supports" is a dynamic_cast; QueryInterface wraps it for callers that
// want the familiar answer codes.

#include <type_traits>

class TNoRefInterfacedObject
{
public:
    enum TQueryResult { S_OK = 0, E_NOINTERFACE = -2147467262 };

    TNoRefInterfacedObject() = default;
    TNoRefInterfacedObject(const TNoRefInterfacedObject &) = delete;
    TNoRefInterfacedObject &operator=(const TNoRefInterfacedObject &) = delete;
    virtual ~TNoRefInterfacedObject() = default;

    template <typename I>
    TQueryResult QueryInterface(I *&result)
    {
        static_assert(std::is_polymorphic_v<I>, "an interface is an abstract class");
        result = dynamic_cast<I *>(this);
        return result ? S_OK : E_NOINTERFACE;
    }

    // Reference counting is switched off: both answer -1 and change nothing.
    int _AddRef() { return -1; }
    int _Release() { return -1; }
};

template <typename I, typename T>
I *Supports(T *object)
{
    return dynamic_cast<I *>(object);
}
