// Runs a proxy auto-configuration script as a browser would and prints the
// answer for each "url<TAB>host" line of the cases file.
// Usage: node find_proxy.js script.pac cases.txt
const vm = require('vm');
const fs = require('fs');

const context = {};
vm.createContext(context);
vm.runInContext(fs.readFileSync(process.argv[2], 'latin1'), context);
const lines = fs.readFileSync(process.argv[3], 'latin1').split('\n').filter((l) => l.length > 0);
for (const line of lines) {
  const [url, host] = line.split('\t');
  console.log(context.FindProxyForURL(url, host));
}
