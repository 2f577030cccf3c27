// An owning list of objects addressed by POSITION handles.
//
// The list owns what it holds: RemoveAt, RemoveAll and the destructor delete the objects
// (through their virtual destructors where they have one). Detach hands one object to the caller.
// Handles behave as in CList: GetNext returns the object and advances, null past the last node.
#pragma once

#include "platform/CList.h"

#include <algorithm>
#include <memory>
#include <vector>

template <class T>
class CTypedPtrList {
public:
    CTypedPtrList() = default;
    CTypedPtrList(const CTypedPtrList&) = delete;
    CTypedPtrList& operator=(const CTypedPtrList&) = delete;
    virtual ~CTypedPtrList() = default;

    int GetCount() const { return nodes_.GetCount(); }
    int GetSize() const { return nodes_.GetCount(); }
    bool IsEmpty() const { return nodes_.IsEmpty(); }

    POSITION GetHeadPosition() const { return nodes_.GetHeadPosition(); }
    POSITION GetTailPosition() const { return nodes_.GetTailPosition(); }
    T* GetHead() const { return IsEmpty() ? nullptr : nodes_.GetHead().get(); }
    T* GetTail() const { return IsEmpty() ? nullptr : nodes_.GetTail().get(); }

    // The object at the handle, which moves to the next node; null when the handle is null.
    T* GetNext(POSITION& position) const { return position ? nodes_.GetNext(position).get() : nullptr; }
    T* GetPrev(POSITION& position) const { return position ? nodes_.GetPrev(position).get() : nullptr; }
    T* GetAt(POSITION position) const { return position ? nodes_.GetAt(position).get() : nullptr; }

    POSITION AddTail(std::unique_ptr<T> object) { return nodes_.AddTail(std::move(object)); }
    POSITION AddHead(std::unique_ptr<T> object) { return nodes_.AddHead(std::move(object)); }
    POSITION InsertBefore(POSITION position, std::unique_ptr<T> object)
    {
        return nodes_.InsertBefore(position, std::move(object));
    }
    POSITION InsertAfter(POSITION position, std::unique_ptr<T> object)
    {
        return nodes_.InsertAfter(position, std::move(object));
    }

    // A new default-constructed object appended to the list.
    T* AddNew()
    {
        auto object = std::make_unique<T>();
        T* added = object.get();
        nodes_.AddTail(std::move(object));
        return added;
    }
    // The object at a zero-based index; null outside 0 to count - 1.
    T* GetAtIndex(int index) const { return GetAt(FindIndex(index)); }
    // Deletes exactly this object (compared by identity); false when it is not in the list.
    bool RemoveObject(const T* object)
    {
        const POSITION node = object ? FindObject(object) : nullptr;
        if (!node)
            return false;
        nodes_.RemoveAt(node);
        return true;
    }

    std::unique_ptr<T> Detach(POSITION position) { return nodes_.TakeAt(position); }
    void RemoveAt(POSITION position) { nodes_.RemoveAt(position); }
    void DeleteAll() { nodes_.RemoveAll(); }

    void SwapObjects(POSITION a, POSITION b) { nodes_.SwapValues(a, b); }

    // Orders the objects stably by less; the nodes stay, the objects move between them.
    template <class Less>
    void StableSortObjects(Less less)
    {
        std::vector<std::unique_ptr<T>> objects;
        objects.reserve(static_cast<std::size_t>(GetCount()));
        for (POSITION position = GetHeadPosition(); position;)
            objects.push_back(std::move(nodes_.GetNext(position)));
        std::stable_sort(objects.begin(), objects.end(),
                         [&less](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
        POSITION position = GetHeadPosition();
        for (std::unique_ptr<T>& object : objects)
            nodes_.GetNext(position) = std::move(object);
    }
    POSITION FindIndex(int index) const { return nodes_.FindIndex(index); }

    // The node that holds object (compared by identity), or null.
    POSITION FindObject(const T* object) const
    {
        for (POSITION position = nodes_.GetHeadPosition(); position;) {
            const POSITION current = position;
            if (nodes_.GetNext(position).get() == object)
                return current;
        }
        return nullptr;
    }

private:
    CList<std::unique_ptr<T>> nodes_;
};
