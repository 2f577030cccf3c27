// A doubly linked list of values addressed by POSITION handles.
//
// A handle designates a node: it stays valid while other nodes are added or removed, and only
// removing its own node or emptying the list invalidates it. GetNext and GetPrev return the value
// at the handle and then move the handle on; they leave it null past either end.
#pragma once

#include "platform/Position.h"

#include <cstddef>
#include <utility>

template <class T>
class CList {
public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    int GetCount() const { return count_; }
    int GetSize() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    POSITION GetHeadPosition() const { return head_; }
    POSITION GetTailPosition() const { return tail_; }

    T& GetHead() { return head_->value; }
    const T& GetHead() const { return head_->value; }
    T& GetTail() { return tail_->value; }
    const T& GetTail() const { return tail_->value; }

    T& GetNext(POSITION& position) { return Step(position, &Node::next); }
    const T& GetNext(POSITION& position) const { return Step(position, &Node::next); }
    T& GetPrev(POSITION& position) { return Step(position, &Node::prev); }
    const T& GetPrev(POSITION& position) const { return Step(position, &Node::prev); }
    T& GetAt(POSITION position) { return NodeAt(position)->value; }
    const T& GetAt(POSITION position) const { return NodeAt(position)->value; }
    void SetAt(POSITION position, T value) { NodeAt(position)->value = std::move(value); }

    POSITION AddHead(T value) { return InsertBetween(nullptr, head_, std::move(value)); }
    POSITION AddTail(T value) { return InsertBetween(tail_, nullptr, std::move(value)); }
    POSITION InsertBefore(POSITION position, T value)
    {
        if (!position)
            return AddHead(std::move(value));
        Node* node = NodeAt(position);
        return InsertBetween(node->prev, node, std::move(value));
    }
    POSITION InsertAfter(POSITION position, T value)
    {
        if (!position)
            return AddTail(std::move(value));
        Node* node = NodeAt(position);
        return InsertBetween(node, node->next, std::move(value));
    }

    // Unlinks the node and returns its value; the handle is no longer valid afterwards.
    T TakeAt(POSITION position)
    {
        Node* node = NodeAt(position);
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        --count_;
        T value = std::move(node->value);
        delete node;
        return value;
    }
    void RemoveAt(POSITION position) { TakeAt(position); }
    T RemoveHead() { return TakeAt(head_); }
    T RemoveTail() { return TakeAt(tail_); }
    void RemoveAll()
    {
        while (head_)
            TakeAt(head_);
    }

    // Exchanges the values held by two nodes; the nodes stay where they are.
    void SwapValues(POSITION a, POSITION b)
    {
        using std::swap;
        swap(NodeAt(a)->value, NodeAt(b)->value);
    }

    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= count_)
            return nullptr;
        Node* node = head_;
        while (index-- > 0)
            node = node->next;
        return node;
    }

    // The first node at or after start (the head when start is null) whose value equals value.
    POSITION Find(const T& value, POSITION start = nullptr) const
    {
        for (Node* node = start ? NodeAt(start) : head_; node; node = node->next) {
            if (node->value == value)
                return node;
        }
        return nullptr;
    }

private:
    struct Node : PositionNode {
        explicit Node(T v) : value(std::move(v)) {}
        T value;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

    static Node* NodeAt(POSITION position) { return static_cast<Node*>(position); }

    T& Step(POSITION& position, Node* Node::*direction) const
    {
        Node* node = NodeAt(position);
        position = node->*direction;
        return node->value;
    }

    POSITION InsertBetween(Node* before, Node* after, T value)
    {
        Node* node = new Node(std::move(value));
        node->prev = before;
        node->next = after;
        (before ? before->next : head_) = node;
        (after ? after->prev : tail_) = node;
        ++count_;
        return node;
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};
