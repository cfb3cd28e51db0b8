placeholder
