// POSITION: an opaque handle on one node of a list; null after the last node.
#pragma once

struct PositionNode {
protected:
    PositionNode() = default;
    ~PositionNode() = default;
};

using POSITION = PositionNode*;
