// Orvanta menu library, part 0: placeholder until the menu library lands.
