// Keeps the library non-empty until the UI framework lands.
