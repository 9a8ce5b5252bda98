// Keeps the library non-empty until the HTTP client lands.
