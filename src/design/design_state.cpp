#include "design/design_state.h"

// Out of line, so the construction of this large object is compiled once.
DesignState::DesignState() = default;
DesignState::~DesignState() = default;
