#pragma once

/// Marks the public classes and functions of orven_db. The project builds with hidden visibility; this
/// library is shared by the host and the plug-ins (one session per process), so its API, its type
/// information (exceptions caught across libraries) and its Qt meta objects must stay visible.
#define DB_EXPORT __attribute__((visibility("default")))
