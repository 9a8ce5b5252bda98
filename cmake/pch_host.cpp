// Compiles the precompiled header that every library and part reuses.
