// Orvanta menu library, file 0: no page loads it (the loader picks 1 to 5 or 7).
