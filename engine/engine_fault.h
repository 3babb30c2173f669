#pragma once
// Why the engine dialogue gave up on an engine before it was asked to end.

enum class TEngineFault {
    None,
    Flooding,    // it wrote without pause, or a line without end: it was stopped
    Ended,       // it ended by itself
    Unanswered,  // it did not answer the protocol's greeting
};
