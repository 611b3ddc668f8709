// Section analysis of the compressed zone.
