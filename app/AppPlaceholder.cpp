// Keeps the library non-empty until the application object lands.
