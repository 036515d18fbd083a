// The maker's work kept in the browser's storage: the level, the set and which level of the
// set is picked, written together, so that the storage holds either all of them as they are
// now or all of them as they were kept last. Browsers give a page a few megabytes, and may
// give it none at all.

// A storage that could not be read or written: the browser's own error is in `cause`.
export class StorageFailed extends Error {
  constructor(cause) {
    super(cause?.name ?? 'storage failed');
    this.cause = cause;
    // Browsers name it so when the page has used its room; anything else means no storage.
    this.full = cause?.name === 'QuotaExceededError';
  }
}

export class KeptWork {
  // keys: the storage's key of each thing kept, by name.
  constructor(keys) {
    this.keys = keys;
    this.kept = null;  // what the storage holds, by name (null for nothing), once read
  }

  // What the storage holds, by name, null for nothing; throws StorageFailed when the
  // browser lets the page read none of it.
  read() {
    try {
      this.kept = Object.fromEntries(Object.entries(this.keys).map(([name, key]) => [name, localStorage.getItem(key)]));
    } catch (error) {
      throw new StorageFailed(error);
    }
    return { ...this.kept };
  }

  // Keeps values, by name (null removes), together: when any of them cannot be written, the
  // storage is put back as it was read or kept last, and StorageFailed thrown.
  write(values) {
    const before = this.kept;
    try {
      for (const [name, value] of Object.entries(values)) {
        if (before?.[name] === value) continue;
        if (value === null) localStorage.removeItem(this.keys[name]);
        else localStorage.setItem(this.keys[name], value);
      }
    } catch (error) {
      this.#putBack(before);
      throw new StorageFailed(error);
    }
    this.kept = { ...before, ...values };
  }

  // What was kept before fitted then, so it fits again once everything is removed first.
  #putBack(before) {
    if (before === null) return;
    try {
      for (const key of Object.values(this.keys)) localStorage.removeItem(key);
      for (const [name, value] of Object.entries(before)) if (value !== null) localStorage.setItem(this.keys[name], value);
    } catch {
      this.kept = null;
    }
  }
}
