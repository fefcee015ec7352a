function FindProxyForURL(url,host){
if(host == "localhost" || host == "127.0.0.1")
  {
    return "DIRECT";
  }
  var private_re = /^http:\/\/((0\.0\.0\.0)|(127\.\d+\.\d+\.\d+)|(10\.\d+\.\d+\.\d+)|(172\.(1[6789]|2[0-9]|3[01])\.\d+\.\d+)|(169\.254\.\d+\.\d+)|(192\.168\.\d+\.\d+)|(22[3-9]\.\d+\.\d+\.\d+)|(2[3-5][0-9]\.\d+\.\d+\.\d+))+/ig
    if(private_re.test(url) || url.substring(0,7) != "http://")
    {
      return "DIRECT";
    }
   var pattern = /[^\/&]+(\.flv|\.mp4)+(\?|$)/ig;
  if(pattern.test(url))
  {
    return "PROXY localhost:3129";
  }
  else
  {
   return "DIRECT";
  }}
