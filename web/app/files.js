// The files of a run as download buttons, their bytes exactly as the core wrote them.
export function showFiles(list, files) {
  list.replaceChildren();
  for (const file of files) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'download';
    button.dataset.name = file.name;
    button.textContent = `${file.name} herunterladen (${file.bytes.length} Bytes)`;
    button.addEventListener('click', () => download(file.name, file.bytes));
    item.append(button);
    list.append(item);
  }
  if (files.length === 0) {
    const item = document.createElement('li');
    item.textContent = 'Dieser Plan schreibt keine Dateien.';
    list.append(item);
  }
}

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
