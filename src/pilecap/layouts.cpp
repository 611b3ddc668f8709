// Pile-cap engineering.
