// Placeholder: tests land with the code.
