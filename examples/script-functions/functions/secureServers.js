const isSecure = (url) => /^https:/.test(url);

export default (servers) =>
  (servers ?? []).flatMap(({url}, index) =>
    isSecure(url) ? [] : [{message: `${url} does not use HTTPS`, path: [index, 'url']}]);
